// Started where no window can be opened, zebrin says so on one line and
// ends with status 1, instead of the window system's abort.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "testmain.h"

class TestNoDisplay : public QObject {
  Q_OBJECT

 private slots:
  void oneLineAndStatus1_data() {
    QTest::addColumn<QString>("display");  // empty: unset
    QTest::addColumn<QString>("said");
    QTest::newRow("DISPLAY unset") << QString() << "zebrin: no display to open the window on (DISPLAY is not set)\n";
    QTest::newRow("no server there") << ":97531"
                                     << "zebrin: cannot open the window on the display \":97531\"\n";
  }
  void oneLineAndStatus1() {
    QFETCH(QString, display);
    QFETCH(QString, said);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    QProcess zebrin;
    zebrin.setProcessEnvironment(env);
    zebrin.start(QStringLiteral(ZEBRIN_PROGRAM), {});
    QVERIFY(zebrin.waitForFinished(60000));
    QCOMPARE(zebrin.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zebrin.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(zebrin.readAllStandardError()), said);
    QCOMPARE(zebrin.readAllStandardOutput(), QByteArray());
  }
};

ZEBRIN_TEST_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
