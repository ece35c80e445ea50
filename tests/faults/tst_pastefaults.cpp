// A mebibyte of random bytes or random Unicode pasted into the data field,
// with and without Full ASCII: Make gives the font string or its error
// message, never a crash, and the window goes on taking events. The time a
// Make takes is printed for the reliability notes; it is no pass mark.
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "ansi.h"
#include "appfixture.h"
#include "code39.h"
#include "testmain.h"

namespace {

constexpr int kMiB = 1 << 20;

// Bytes as the clipboard gives them to a Latin-1 reader: one character each.
QString randomBytes(quint32 seed) {
  QRandomGenerator random(seed);
  QString text(kMiB, Qt::Uninitialized);
  for (QChar& c : text) c = QChar(static_cast<char16_t>(random.bounded(256)));
  return text;
}

// Code points from every plane, surrogates left out; a mebibyte of UTF-16.
QString randomUnicode(quint32 seed) {
  QRandomGenerator random(seed);
  QString text;
  text.reserve(kMiB);
  while (text.size() < kMiB - 1) {
    char32_t c = random.bounded(0x110000u);
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    text += QString::fromUcs4(&c, 1);
  }
  return text;
}

// Printable ASCII without the caret: Full ASCII takes all of it.
QString randomPrintable(quint32 seed) {
  QRandomGenerator random(seed);
  QString text(kMiB, Qt::Uninitialized);
  for (QChar& c : text) {
    char16_t u;
    do u = static_cast<char16_t>(32 + random.bounded(95));
    while (u == u'^');
    c = QChar(u);
  }
  return text;
}

}  // namespace

class TestPasteFaults : public testing_support::MainWindowTest {
  Q_OBJECT

 private slots:

  void pasteAndMake_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fullAscii");
    QTest::addColumn<bool>("mayEncode");  // false: an illegal character is certain

    const QString bytes = randomBytes(1), unicode = randomUnicode(2), printable = randomPrintable(3);
    QTest::newRow("random bytes") << bytes << false << false;
    QTest::newRow("random bytes, Full ASCII") << bytes << true << true;
    QTest::newRow("random Unicode") << unicode << false << false;
    QTest::newRow("random Unicode, Full ASCII") << unicode << true << true;
    QTest::newRow("printable ASCII, Full ASCII") << printable << true << true;
  }

  void pasteAndMake() {
    QFETCH(QString, text);
    QFETCH(bool, fullAscii);
    QFETCH(bool, mayEncode);
    mainControls().CheckBox2->setChecked(fullAscii);
    mainControls().CheckBox1->setChecked(true);
    mainControls().BarTextInput->clear();
    QGuiApplication::clipboard()->setText(text);
    mainControls().BarTextInput->setFocus();
    QTest::keyClick(mainControls().BarTextInput, Qt::Key_V, Qt::ControlModifier);
    const QString pasted = mainControls().BarTextInput->text();
    QVERIFY(pasted.size() > kMiB / 2);  // the field took the paste, whatever it does to line breaks

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(mainControls().BitBtn3, Qt::LeftButton);
    const qint64 makeMs = clock.elapsed();

    // What Make must have given, from the core on the same bytes.
    const platform::AnsiText ansi = platform::toAnsi(pasted);
    const code39::MakeResult made = code39::encodeBarData(ansi.bytes, fullAscii, true);
    if (made.ok()) {
      QVERIFY(mayEncode);
      const QString fontString = QString::fromLatin1(made.fontString());
      QVERIFY(mainControls().BarTextOut->text() == fontString);
      QVERIFY(mainControls().BarCodeOut->toPlainText() == fontString + QStringLiteral("  "));
      QCOMPARE(fake.beeps, 0);
    } else {
      QString message = QString::fromUtf8(code39::kNoInputDataMessage);
      if (made.error == code39::MakeError::IllegalCharacter)
        message = QString::fromStdString(
            code39::illegalCharacterMessage(ansi.characters.value(qsizetype(made.offendingSource))));
      QCOMPARE(mainControls().BarCodeOut->toPlainText(), message);
      QCOMPARE(mainControls().BarTextOut->text(), QString());
      QCOMPARE(fake.beeps, 1);
    }
    QCOMPARE(fake.errors, QStringList());

    // Still taking events: a queued call runs and a key reaches the field.
    bool ran = false;
    QTimer::singleShot(0, ZebrinInput, [&ran] { ran = true; });
    QTRY_VERIFY(ran);
    mainControls().BarTextInput->setFocus();
    QTest::keyClick(mainControls().BarTextInput, Qt::Key_End);
    QTest::keyClicks(mainControls().BarTextInput, QStringLiteral("Z"));
    QCOMPARE(mainControls().BarTextInput->text().right(1), QStringLiteral("Z"));
    qInfo("Make on %lld characters (Full ASCII %s): %lld ms, %s", qint64(pasted.size()), fullAscii ? "on" : "off",
          makeMs, made.ok() ? "a result" : "an error message");
    mainControls().BarTextInput->setText(QStringLiteral("ABCD4567"));
  }
};

ZEBRIN_TEST_MAIN(TestPasteFaults)
#include "tst_pastefaults.moc"
