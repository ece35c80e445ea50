// Make with Full ASCII never leaves a character out without a word: what the
// table cannot encode is refused and named as it was typed, and the caret
// notation still writes the control characters.
#include <QTest>

#include "appfixture.h"
#include "testmain.h"

using testing_support::make;

class TestFullAsciiRefusals : public testing_support::MainWindowTest {
  Q_OBJECT

 private slots:

  void refused_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("named");  // how the message names the character
    QTest::newRow("accented letter") << QStringLiteral("Caf\u00e9 \u2013 \u65e5\u672c") << QStringLiteral("\"\u00e9\"");
    QTest::newRow("dash outside Latin-1") << QStringLiteral("A \u2013 B") << QStringLiteral("\"\u2013\"");
    QTest::newRow("pasted tab") << QStringLiteral("A\tB") << QStringLiteral("\"^I\" (tab)");
    QTest::newRow("pasted carriage return") << QStringLiteral("AB\r") << QStringLiteral("\"^M\" (CR)");
    QTest::newRow("NUL") << QString(QChar(0)) << QStringLiteral("\"^0\" (NUL)");
    QTest::newRow("unit separator") << QStringLiteral("x\x1f") << QStringLiteral("U+001F (US)");
    QTest::newRow("DEL") << QStringLiteral("x\x7f") << QStringLiteral("U+007F (DEL)");
    // The first one that cannot be encoded is named, wherever it stands.
    QTest::newRow("first of two") << QStringLiteral("ab\u00fc\tc") << QStringLiteral("\"\u00fc\"");
    QTest::newRow("behind good pairs") << QStringLiteral("a^Ib\u00b0") << QStringLiteral("\"\u00b0\"");
  }
  void refused() {
    QFETCH(QString, data);
    QFETCH(QString, named);
    QVERIFY(!make(data, true, true));
    QCOMPARE(mainControls().BarCodeOut->toPlainText(),
             "Error: input character " + named + " not legal in bar code 3 of 9");
    QCOMPARE(mainControls().BarTextOut->text(), QString());
    QCOMPARE(BarCodeMade, 0);
    QCOMPARE(fake.beeps, 1);
    QCOMPARE(mainControls().BarTextInput->text(), data);
  }

  // The caret notation is unchanged: it writes what cannot be typed.
  void caretNotationStillEncodes() {
    QVERIFY(make(QStringLiteral("Caf^I^0^1"), true, false));
    QCOMPARE(mainControls().BarTextOut->text(), QStringLiteral("*C+A+F$I%U%A*"));
    QCOMPARE(BarCodeMade, 1);
  }
};

ZEBRIN_TEST_MAIN(TestFullAsciiRefusals)
#include "tst_fullasciirefusals.moc"
