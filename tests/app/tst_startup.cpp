// Start-up with the tips file in its different states.
#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include "appfixture.h"
#include "inifile.h"
#include "readonlyfile.h"
#include "testmain.h"
#include "tips.h"

using testing_support::FakeServices;

class TestStartup : public QObject {
  Q_OBJECT

  FakeServices fake;

  // Shows the main window as the program does; counts the tip window's
  // showings and closes each with its Exit button. Returns once the
  // activation sequence has ended (its last step selects the data field's
  // text), or -1 when it does not within five seconds.
  int start() {
    auto shown = std::make_shared<int>(0);
    auto watch = std::make_shared<QTimer>();
    watch->setInterval(10);
    connect(watch.get(), &QTimer::timeout, [shown] {
      if (QApplication::activeModalWidget() == Tip && Tip->isVisible() &&
          !control<QPlainTextEdit>(Tip, "Memo1")->toPlainText().isEmpty()) {
        ++*shown;
        // The user cannot have typed yet: the data field still holds the default.
        if (mainControls().BarTextInput->text() != "ABCD4567") *shown = -100;
        QTest::mouseClick(control<QToolButton>(Tip, "ExitTips"), Qt::LeftButton);
      }
    });
    watch->start();
    app::createForms();
    ZebrinInput->show();
    ZebrinInput->activateWindow();
    const bool activated =
        QTest::qWaitFor([] { return mainControls().BarTextInput->selectedText() == QLatin1String("ABCD4567"); }, 5000);
    watch->stop();
    return activated ? *shown : -1;
  }

  void expectReadyToType() {
    ZebrinInput->activateWindow();
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
    QCOMPARE(mainControls().BarTextInput->selectedText(), QString("ABCD4567"));
  }

 private slots:
  void initTestCase() { app::prepareFonts(); }
  void init() { fake.reset(); }
  void cleanup() {
    app::destroyForms();
    QFile::remove(tipsfile::TipsFilePath());
  }

  void tipsEnabled() {
    testing_support::writeTipsFile("[TipoftheDay]\nEnabled=1\nPosition=0\nMaximum=1\n[Tips]\n0=First\n1=Second\n");
    QCOMPARE(start(), 1);
    QVERIFY(mainControls().TipCheckBox->isChecked());
    QCOMPARE(control<QPlainTextEdit>(Tip, "Memo1")->toPlainText(), QString("First"));
    expectReadyToType();
    // Closing a dialog activates the main window again (expectReadyToType
    // waited for that); no second tip, not even one already queued.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!Tip->isVisible());
    QVERIFY(fake.warnings.isEmpty());
  }

  void tipsDisabled() {
    testing_support::writeTipsFile("[TipoftheDay]\nEnabled=0\n[Tips]\n0=First\n");
    QCOMPARE(start(), 0);
    QVERIFY(!mainControls().TipCheckBox->isChecked());
    expectReadyToType();
    // The sample's defaults: Standard, size letter D, 22 points.
    QVERIFY(mainControls().RadioButton1->isChecked());
    QVERIFY(mainControls().FontD->isChecked());
    QCOMPARE(mainControls().PointSize->currentText(), QStringLiteral("22"));
  }

  void noTipsFile() {
    QFile::remove(tipsfile::TipsFilePath());
    QCOMPARE(start(), 0);
    QCOMPARE(fake.warnings, QStringList{"The Tip-of-the-Day file could not be found! Please re-install this product."});
    QVERIFY(mainControls().TipCheckBox->isChecked());
    QVERIFY(!QFile::exists(tipsfile::TipsFilePath()));  // nothing written just by starting
    expectReadyToType();

    // Unticking the box creates the file with the choice, read at the next start.
    QTest::mouseClick(mainControls().TipCheckBox, Qt::LeftButton);
    QVERIFY(QFile::exists(tipsfile::TipsFilePath()));
    QCOMPARE(platform::TIniFile(tipsfile::TipsFilePath()).ReadString("TipoftheDay", "Enabled", "?"), QString("0"));
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
    app::destroyForms();
    fake.reset();
    QCOMPARE(start(), 0);
    QVERIFY(fake.warnings.isEmpty());
    QVERIFY(!mainControls().TipCheckBox->isChecked());
  }

  // A tips file the user cannot write (a system-wide install): no error;
  // the position goes to the user's copy, so the next start shows the next tip.
  void readOnlyTipsFile() {
    testing_support::writeTipsFile("[TipoftheDay]\nEnabled=1\nPosition=0\nMaximum=1\n[Tips]\n0=First\n1=Second\n");
    const QString shipped = tipsfile::TipsFilePath();
    const QString copy = tipsfile::userCopyPathFor(shipped);
    QFile::remove(copy);
    const auto removeCopy = qScopeGuard([copy] { QFile::remove(copy); });
    {
      READ_ONLY_FILE(readOnly, shipped);
      QCOMPARE(start(), 1);
      QCOMPARE(control<QPlainTextEdit>(Tip, "Memo1")->toPlainText(), QString("First"));
      app::destroyForms();
      QCOMPARE(start(), 1);
      QCOMPARE(control<QPlainTextEdit>(Tip, "Memo1")->toPlainText(), QString("Second"));
    }
    QCOMPARE(fake.errors, QStringList());
    QCOMPARE(platform::TIniFile(copy).ReadString("TipoftheDay", "Position", "?"), QString("2"));
    QCOMPARE(platform::TIniFile(shipped).ReadString("TipoftheDay", "Position", "?"), QString("0"));
    expectReadyToType();
  }
};

ZEBRIN_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
