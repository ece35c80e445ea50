// Every message the sample box shows is drawn by the font it is set in:
// each of its characters has a glyph in that font itself (its fontconfig
// charset, not Qt's fallback), so no message shows an empty box. A control
// character or one that draws as nothing is named in words that every font
// has, and zebrin-encode names it the same way, in characters that the
// terminal's monospace font has.
#include <QMap>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "appfixture.h"
#include "runencoder.h"
#include "testmain.h"

namespace {

// The font of the sample box's first character, as Qt resolves it.
QFont sampleFont() {
  QTextCursor c(mainControls().BarCodeOut->document());
  c.setPosition(1);
  QFont font(c.charFormat().fontFamilies().toStringList().value(0));
  font.setPointSizeF(c.charFormat().fontPointSize());
  return font;
}

// The characters of text that font itself cannot draw, as code points.
QStringList missingFrom(const QFont& font, const QString& text) {
  const QRawFont raw = QRawFont::fromFont(font);
  QStringList missing;
  for (const char32_t c : text.toUcs4())
    if (!raw.supportsCharacter(c)) missing << QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
  return missing;
}

// Every character that Latin-1 holds, as the data field takes them (the
// control characters pasted in), and a few that draw as nothing.
QList<char32_t> typedCharacters() {
  QList<char32_t> all;
  for (char32_t c = 0; c <= 0xFF; ++c)
    if (c != '-' && c != '.' && c != ' ' && c != '$' && c != '/' && c != '+' && c != '%' && !(c >= '0' && c <= '9') &&
        !(c >= 'A' && c <= 'Z'))
      all << c;
  for (const char32_t c : {0x200B, 0x200E, 0x2028, 0x202E, 0x2066}) all << c;
  return all;
}

}  // namespace

class TestMessageFonts : public testing_support::MainWindowTest {
  Q_OBJECT

  void prepare() override {
    mainControls().CheckBox1->setChecked(false);
    mainControls().CheckBox2->setChecked(false);
  }

 private slots:
  // The illegal-character message for every character, as the window
  // shows it in the sample box.
  void illegalCharacterMessages() {
    QStringList faults;
    for (const char32_t c : typedCharacters()) {
      const QString typed = QString::fromUcs4(&c, 1);
      QVERIFY(!testing_support::make(QStringLiteral("A") + typed));
      const QString shown = mainControls().BarCodeOut->document()->toRawText();
      QVERIFY2(shown.startsWith(QLatin1String("Error: input character ")), qPrintable(shown));
      const QFont font = sampleFont();
      QCOMPARE(font.family(), QStringLiteral("Arial"));
      const QStringList missing = missingFrom(font, shown);
      if (!missing.isEmpty())
        faults << QStringLiteral("U+%1: %2 (%3)").arg(uint(c), 4, 16, QChar(u'0')).arg(missing.join(u' '), shown);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }

  // The control characters and the invisible ones are named, never shown
  // as themselves.
  void namedInWords_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("tab") << "\t"
                         << "\"^I\" (tab)";
    QTest::newRow("NUL") << QString(QChar(0)) << "\"^0\" (NUL)";
    QTest::newRow("line feed") << "\n"
                               << "\"^J\" (LF)";
    QTest::newRow("ESC") << "\x1b"
                         << "\"^1\" (ESC)";
    QTest::newRow("unit separator") << "\x1f"
                                    << "U+001F (US)";
    QTest::newRow("DEL") << "\x7f"
                         << "U+007F (DEL)";
    QTest::newRow("C1 next line") << "\u0085"
                                  << "U+0085";
    QTest::newRow("zero-width space") << "\u200b"
                                      << "U+200B";
    QTest::newRow("paragraph separator") << "\u2029"
                                         << "U+2029";
  }
  void namedInWords() {
    QFETCH(QString, typed);
    QFETCH(QString, named);
    QVERIFY(!testing_support::make(QStringLiteral("AB") + typed));
    QCOMPARE(mainControls().BarCodeOut->toPlainText(),
             "Error: input character " + named + " not legal in bar code 3 of 9");
  }

  // The other messages of the sample box.
  void otherMessages() {
    QStringList shown;
    testing_support::make(QString());
    shown << mainControls().BarCodeOut->toPlainText();
    QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
    shown << mainControls().BarCodeOut->toPlainText();
    QTest::mouseClick(mainControls().BitBtn1, Qt::LeftButton);
    shown << mainControls().BarCodeOut->toPlainText();
    ZebrinInput->Button3Click();
    shown << mainControls().BarCodeOut->toPlainText();
    QCOMPARE(shown, QStringList({"Error:- no input data", "Nothing to copy to clip board",
                                 "Must click \"Make a bar code\" before printing",
                                 "Must be in Full ASCII mode to enter control characters"}));
    for (const QString& message : shown) QCOMPARE(missingFrom(sampleFont(), message), QStringList());
  }

  // zebrin-encode says what the window says, in characters that a terminal
  // font has.
  void encoderSaysTheSame() {
    QStringList args;
    QList<char32_t> asked;
    for (const char32_t c : typedCharacters()) {
      if (c == 0) continue;  // no argument can hold NUL
      asked << c;
      args << QStringLiteral("A") + QString::fromUcs4(&c, 1);
    }
    const testing_support::Run run = testing_support::runEncoder(args);
    QCOMPARE(run.status, 1);
    // "zebrin-encode: argument N: Error: ...", one for each argument.
    QMap<int, QString> said;
    static const QRegularExpression error(QStringLiteral("^zebrin-encode: argument (\\d+): (Error: .*)$"));
    for (const QString& line : QString::fromUtf8(run.err).split(u'\n'))
      if (const QRegularExpressionMatch m = error.match(line); m.hasMatch())
        said[m.captured(1).toInt() - 1] = m.captured(2);
    QStringList unsaid;
    for (qsizetype i = 0; i < asked.size(); ++i)
      if (!said.contains(int(i))) unsaid << QStringLiteral("U+%1").arg(uint(asked[i]), 4, 16, QChar(u'0'));
    QVERIFY2(unsaid.isEmpty(), qPrintable(unsaid.join(u' ') + QStringLiteral("\n") + QString::fromUtf8(run.err)));
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    QStringList faults;
    for (qsizetype i = 0; i < asked.size(); ++i) {
      QVERIFY(!testing_support::make(args[i]));
      const QString window = mainControls().BarCodeOut->document()->toRawText();
      const QString line = said.value(int(i));
      if (line != window) faults << line + QStringLiteral(" | window: ") + window;
      if (const QStringList missing = missingFrom(mono, line); !missing.isEmpty())
        faults << line + QStringLiteral(" | not in the monospace font: ") + missing.join(u' ');
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }
};

ZEBRIN_TEST_MAIN(TestMessageFonts)
#include "tst_messagefonts.moc"
