// The Copy command's clipboard content: RTF read back by a small independent
// reader, HTML read back by Qt's own, plain text, and the system clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "clipboard.h"
#include "rtf.h"
#include "rtfreader.h"
#include "testmain.h"

using output::TextRun;
using Runs = std::vector<TextRun>;
using testing_support::RtfReader;

// Registering Runs as a metatype lets it serve as a QTest data column, so addColumn and QFETCH can
// carry whole run lists.
Q_DECLARE_METATYPE(Runs)

namespace QTest {
template <>
char* toString(const Runs& runs) {
  QString s;
  for (const TextRun& r : runs) {
    QString shown;
    for (QChar c : r.text)
      shown += c.unicode() < 0x20 || c.unicode() > 0x7E
                   ? QStringLiteral("<U+%1>").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                   : QString(c);
    s += QStringLiteral("[\"%1\" %2 %3] ").arg(shown, r.family).arg(r.pointSize);
  }
  // QTest frees the returned string with delete[], so it must be a heap copy made by qstrdup
  // rather than a pointer into the temporary QByteArray.
  return qstrdup(s.toUtf8().constData());
}
}  // namespace QTest

namespace {

const QString kD = QStringLiteral("Stavemark d");
const QString kA = QStringLiteral("Stavemark a");
const QString kArial = QStringLiteral("Arial");

// The vector is taken by value, so the caller's runs are left unchanged. Every run whose whole
// text is one "\n" is dropped, so two run lists can be compared without their paragraph-break
// runs.
Runs withoutBreaks(Runs runs) {
  std::erase_if(runs, [](const TextRun& r) { return r.text == QStringLiteral("\n"); });
  return runs;
}

}  // namespace

class TestClipboard : public QObject {
  Q_OBJECT

 private slots:
  void rtfRoundTrip_data() {
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<Runs>("expected");  // empty: the same as runs

    QTest::newRow("make of ABC") << Runs{{QStringLiteral("*ABC*  "), kD, 24}} << Runs{};
    QTest::newRow("braces and backslash") << Runs{{QStringLiteral("{a\\b}c\\"), kD, 24}} << Runs{};
    // RTF control words and escapes typed by the user must come back as literal characters, not
    // act on fonts, sizes or groups.
    QTest::newRow("typed RTF stays text")
        << Runs{{QStringLiteral("\\par}{\\fonttbl{\\f0 X;}}\\u66?\\'41 \\fs99 x"), kD, 24}} << Runs{};
    QTest::newRow("latin-1") << Runs{{QStringLiteral("caf\u00e9 \u00a0\u00ff\u00c0\u00a9"), kArial, 12}} << Runs{};
    QTest::newRow("C1 controls are no cp1252 bytes")
        << Runs{{QStringLiteral("a\u0080b\u0085\u009f"), kArial, 12}} << Runs{};
    QTest::newRow("beyond latin-1, both signs of N")
        << Runs{{QStringLiteral("\u20ac\u03a9\u4e2d\uac00\uffff\u7fff\u8000"), kArial, 12}} << Runs{};
    // The emoji lies outside the 16-bit range and is held in QString as two UTF-16 surrogate
    // units, each of which must survive the round trip.
    QTest::newRow("emoji as two surrogates") << Runs{{QStringLiteral("x\U0001F600y"), kD, 24}} << Runs{};
    QTest::newRow("control characters") << Runs{{QString(QChar(u'\x01')) + QStringLiteral("a\tb") + QChar(u'\x1f') +
                                                     QChar(u'\x7f') + QChar(0x2028) + "c",
                                                 kArial, 12}}
                                        << Runs{};
    QTest::newRow("restyle: two families and sizes")
        << Runs{{QStringLiteral("*ABC*"), kA, 36}, {QStringLiteral("  "), kD, 24}} << Runs{};
    QTest::newRow("same family, other size")
        << Runs{{QStringLiteral("*A*"), kD, 48}, {QStringLiteral("  "), kD, 18}} << Runs{};
    QTest::newRow("paragraphs") << Runs{{QStringLiteral("one"), kArial, 12},
                                        {QStringLiteral("\n"), kArial, 12},
                                        {QStringLiteral("two"), kD, 24}}
                                << Runs{};
    QTest::newRow("odd family name") << Runs{{QStringLiteral("x"), QStringLiteral("Odd;{Na\\me} \u00e9"), 12}}
                                     << Runs{};
    QTest::newRow("half points kept") << Runs{{QStringLiteral("x"), kArial, 10.5}} << Runs{};
    // RTF sizes are whole half points, so the size is doubled and rounded. 10.3 gives 20.6, which
    // rounds to 21, read back as 10.5. 10.2 gives 20.4 and 20, read back as 10. 10.75 gives 21.5
    // and 22, read back as 11.
    QTest::newRow("nearest half point")
        << Runs{{QStringLiteral("a"), kArial, 10.3}, {QStringLiteral("b"), kD, 10.2}, {QStringLiteral("c"), kA, 10.75}}
        << Runs{{QStringLiteral("a"), kArial, 10.5}, {QStringLiteral("b"), kD, 10}, {QStringLiteral("c"), kA, 11}};
  }

  void rtfRoundTrip() {
    QFETCH(Runs, runs);
    QFETCH(Runs, expected);
    // An empty expected column means the runs should come back exactly as given.
    if (expected.empty()) expected = runs;

    const QByteArray rtf = output::toRtf(runs);
    QVERIFY2(rtf.startsWith("{\\rtf1\\ansi"), rtf.constData());
    QVERIFY2(rtf.endsWith("\\par}"), rtf.constData());
    // Each byte must be below 0x80, so any character beyond ASCII has to be written as an escape.
    for (const char c : rtf) QVERIFY2(static_cast<unsigned char>(c) < 0x80, "RTF must be 7-bit");

    RtfReader reader(rtf);
    Runs read = reader.read();
    // On failure the message gives the reader's complaint followed by the whole RTF text.
    QVERIFY2(reader.error.isEmpty(), qPrintable(reader.error + QStringLiteral(" in ") + QString::fromLatin1(rtf)));
    QVERIFY(!read.empty());
    // The closing \par reads back as a final "\n" run. It is checked and removed here before the
    // remaining runs are compared.
    QCOMPARE(read.back().text, QStringLiteral("\n"));  // the closing \par
    read.pop_back();
    QCOMPARE(read, expected);
  }

  void rtfOfAMake() {
    // 24 pt is written as \fs48 because the size is in half points. A single family gives a
    // one-entry font table, and that entry is also the default font \f0.
    QCOMPARE(output::toRtf({{QStringLiteral("*ABC*  "), kD, 24}}),
             QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Stavemark d;}}"
                        "\\uc1\\pard\\plain\n\\f0\\fs48 *ABC*  \\par}"));
  }

  void rtfFontTableListsEachFamilyOnce() {
    // Stavemark d appears in two runs with different sizes, but its name must still appear only
    // once in the font table.
    const QByteArray rtf =
        output::toRtf({{QStringLiteral("a"), kD, 24}, {QStringLiteral("b"), kA, 24}, {QStringLiteral("c"), kD, 12}});
    QCOMPARE(rtf.count("Stavemark d;"), 1);
    QCOMPARE(rtf.count("Stavemark a;"), 1);
    QVERIFY(rtf.contains("\\deff0{\\fonttbl"));
  }

  // What the sample box holds after a Make, a restyle, an edit.
  void documentRuns_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Runs>("expected");
    QTest::addColumn<QString>("plain");

    QTest::newRow("make: whole-box font")
        << QStringLiteral("make") << Runs{{QStringLiteral("*ABC*  "), kD, 24}} << QStringLiteral("*ABC*  ");
    QTest::newRow("restyle of the starred part")
        << QStringLiteral("restyle") << Runs{{QStringLiteral("*ABC*"), kA, 36}, {QStringLiteral("  "), kD, 24}}
        << QStringLiteral("*ABC*  ");
    QTest::newRow("user typed a second line")
        << QStringLiteral("edited")
        << Runs{{QStringLiteral("*ABC*  "), kD, 24}, {QStringLiteral("\n"), kD, 24}, {QStringLiteral("{x}"), kD, 24}}
        << QStringLiteral("*ABC*  \n{x}");
    QTest::newRow("empty box") << QStringLiteral("empty") << Runs{} << QString();
  }

  void documentRuns() {
    QFETCH(QString, kind);
    QFETCH(Runs, expected);
    QFETCH(QString, plain);

    // The sample box is a rich-text edit whose whole-box font the Make sets.
    QTextEdit box;
    box.setFont(QFont(kD, 24));
    // The "empty" row sets no text at all, so documentRuns yields no runs and the plain text is
    // the empty string.
    if (kind != QStringLiteral("empty")) box.setPlainText(QStringLiteral("*ABC*  "));
    if (kind == QStringLiteral("restyle")) {
      QTextCursor cursor(box.document());
      // The cursor starts at position 0 and keeps its anchor while moving to 5, which selects
      // "*ABC*". The merge then gives only those five characters the new family and size, while
      // the two blanks keep the box font.
      cursor.setPosition(5, QTextCursor::KeepAnchor);
      QTextCharFormat format;
      format.setFontFamilies({kA});
      format.setFontPointSize(36);
      cursor.mergeCharFormat(format);
    } else if (kind == QStringLiteral("edited")) {
      QTextCursor cursor(box.document());
      cursor.movePosition(QTextCursor::End);
      // The inserted newline splits the block, so the run list gains a "\n" run in the box font
      // between the two paragraphs.
      cursor.insertText(QStringLiteral("\n{x}"));
    }

    const Runs runs = output::documentRuns(*box.document());
    QCOMPARE(runs, expected);
    QCOMPARE(output::toPlainText(runs), plain);
    // The plain text built from the runs must equal Qt's own, which only holds if each "\n" run
    // marks exactly one paragraph break.
    QCOMPARE(output::toPlainText(runs), box.toPlainText());
  }

  // The HTML form read back by Qt's own HTML reader gives the same runs.
  void htmlRoundTrip_data() {
    QTest::addColumn<Runs>("runs");
    QTest::newRow("make of ABC") << Runs{{QStringLiteral("*ABC*  "), kD, 24}};
    QTest::newRow("restyle") << Runs{{QStringLiteral("*ABC*"), kA, 36}, {QStringLiteral("  "), kD, 24}};
    QTest::newRow("markup typed as text") << Runs{{QStringLiteral("<b>&amp; \"x\" 'y'</b>  \u00e9\U0001F600"), kD, 24}};
    QTest::newRow("paragraphs, half points") << Runs{
        {QStringLiteral("a  b"), kArial, 10.5}, {QStringLiteral("\n"), kArial, 10.5}, {QStringLiteral("c"), kD, 18}};
    QTest::newRow("quote in family") << Runs{{QStringLiteral("x"), QStringLiteral("It's \"odd\""), 12}};
  }

  void htmlRoundTrip() {
    QFETCH(Runs, runs);
    const QString html = output::toHtml(runs);
    QTextDocument document;
    // This default font matches none of the rows' families or sizes, so a run reads back correctly
    // only if the HTML states its family and size itself.
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 7));
    document.setHtml(html);
    // Paragraph-break runs are removed on both sides before comparing, so only the text runs with
    // their families and sizes must match.
    QCOMPARE(withoutBreaks(output::documentRuns(document)), withoutBreaks(runs));
    QCOMPARE(document.toPlainText(), output::toPlainText(runs));
  }

  void clipboardCarriesThreeForms() {
    QTextEdit box;
    box.setFont(QFont(kD, 24));
    box.setPlainText(QStringLiteral("*ABC*  "));

    // Clearing first ensures the MIME data read below can only have come from putOnClipboard.
    QGuiApplication::clipboard()->clear();
    output::putOnClipboard(output::makeClipboardData(*box.document()));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), QStringLiteral("*ABC*  "));
    QVERIFY(data->hasHtml());
    // The family name contains a space, so it must appear quoted in the style, next to the size in
    // points.
    QVERIFY(data->html().contains(QStringLiteral("font-family:'Stavemark d'; font-size:24pt")));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    // The same RTF bytes are offered under two MIME types, and both must hold identical data.
    QCOMPARE(data->data(QStringLiteral("application/rtf")), rtf);
    RtfReader reader(rtf);
    Runs read = reader.read();
    QVERIFY(reader.error.isEmpty());
    // The trailing "\n" run from the closing \par is dropped without a check, since rtfRoundTrip
    // already tests it.
    read.pop_back();
    QCOMPARE(read, (Runs{{QStringLiteral("*ABC*  "), kD, 24}}));
  }
};

ZEBRIN_TEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
