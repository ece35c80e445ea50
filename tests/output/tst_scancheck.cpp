// The scan check's verdicts and advice, as zebrin-encode --check prints them
// and the window's report shows them: for sizes and resolutions, what it
// says first (reads or not, and why), which sizes it advises, and that
// height and quiet zone are judged alike on every line.
#include <QGuiApplication>
#include <QTest>
#include <cmath>

#include "barfonts.h"
#include "barpicture.h"
#include "modules.h"
#include "patterns.h"
#include "scancheck.h"

using output::ScanTarget;
using output::ScanVerdict;

Q_DECLARE_METATYPE(ScanVerdict)

namespace {

ScanTarget targetAt(int dpi) {
  return dpi == 96 ? ScanTarget{96, true, false} : ScanTarget{dpi, false, false};
}

output::ScanRequest request(const QString& fontString, char letter, double size) {
  output::ScanRequest r;
  r.fontString = fontString;
  r.sizeLetter = letter;
  r.pointSize = size;
  return r;
}

// "17/3": 17 pt with 3 dots; "-": none.
QString shown(const std::optional<output::WholeDotSize>& s) {
  return s ? QStringLiteral("%1/%2").arg(s->pointSize).arg(s->dots) : QStringLiteral("-");
}

}  // namespace

class TestScanCheck : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(barfonts::loadBarFonts(QStringLiteral(ZEBRIN_BIN_DIR)) >= 12);
    platform::setModuleFolder(QStringLiteral(ZEBRIN_BIN_DIR));
  }

  // The advice: the nearest whole-dot sizes below and above. On the screen
  // the fonts draw whole pixels already (8 pt: 1, 22 pt: 2), so a size that
  // gives the same pixels is no advice; on a printer the narrow bar is
  // what the whole-pixel em gives (22 pt at 203 dpi: 62 / 16 = 3.875).
  void advice_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("narrowDots");  // as drawn
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("smaller");
    QTest::addColumn<QString>("larger");
    QTest::newRow("screen 8 pt") << 8 << 1.0 << 96 << "-"
                                 << "24/2";
    QTest::newRow("screen 22 pt") << 22 << 2.0 << 96 << "-"
                                  << "36/3";
    QTest::newRow("screen 26 pt") << 26 << 2.0 << 96 << "24/2"
                                  << "36/3";
    QTest::newRow("screen 48 pt") << 48 << 4.0 << 96 << "-"
                                  << "60/5";
    QTest::newRow("203 dpi, 8 pt") << 8 << 1.4375 << 203 << "-"
                                   << "17/3";
    QTest::newRow("203 dpi, 17 pt") << 17 << 3.0 << 203 << "-"
                                    << "34/6";
    QTest::newRow("203 dpi, 22 pt") << 22 << 3.875 << 203 << "17/3"
                                    << "34/6";
    QTest::newRow("203 dpi, 48 pt") << 48 << 8.4375 << 203 << "-"
                                    << "51/9";  // 34 pt has 6: fewer
    QTest::newRow("300 dpi, 22 pt") << 22 << 5.75 << 300 << "-"
                                    << "23/6";
    QTest::newRow("300 dpi, 23 pt") << 23 << 6.0 << 300 << "-"
                                    << "46/12";
    QTest::newRow("600 dpi, 22 pt") << 22 << 11.4375 << 600 << "-"
                                    << "23/12";
    QTest::newRow("600 dpi, 24 pt") << 24 << 12.5 << 600 << "23/12"
                                    << "25/13";
  }
  void advice() {
    QFETCH(int, size);
    QFETCH(double, narrowDots);
    QFETCH(int, dpi);
    QFETCH(QString, smaller);
    QFETCH(QString, larger);
    const auto [below, above] = output::wholeDotNeighbours(size, narrowDots, dpi);
    QCOMPARE(shown(below), smaller);
    QCOMPARE(shown(above), larger);
  }

  // Over every size the window offers and more: never the size in use,
  // never fewer dots than the thinnest bar drawn now, never a size too
  // thin to scan, and always a whole number of dots.
  void adviceRules_data() {
    QTest::addColumn<int>("dpi");
    for (int dpi : {96, 203, 300, 600, 1200}) QTest::addRow("%d dpi", dpi) << dpi;
  }
  void adviceRules() {
    QFETCH(int, dpi);
    for (int size = 4; size <= 72; ++size) {
      const output::ScanResult r = output::checkScanning(request("*ABC*", 'D', size), targetAt(dpi));
      const QString where = QStringLiteral("%1 pt: %2 / %3").arg(size).arg(shown(r.smaller), shown(r.larger));
      for (const auto& s : {r.smaller, r.larger}) {
        if (!s) continue;
        QVERIFY2(s->pointSize != size, qPrintable(where));
        QVERIFY2(s->dots >= r.thinnestDots, qPrintable(where));
        QVERIFY2(s->dots * 25.4 / dpi >= output::kMinNarrowMm, qPrintable(where));
        QCOMPARE(std::lround(s->pointSize * dpi / 72.0), s->dots * 16L);
      }
      if (r.smaller) QVERIFY2(r.smaller->pointSize < size, qPrintable(where));
      QVERIFY2(r.larger && r.larger->pointSize > size && r.larger->dots > r.narrowDots, qPrintable(where));
    }
  }

  // The verdict, first in plain words, over sizes and resolutions.
  void verdicts_data() {
    QTest::addColumn<QString>("fontString");
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<ScanVerdict>("verdict");
    QTest::addColumn<QString>("line");
    // Short data, so that the bars of D are tall enough for its length.
    const QString abc = QStringLiteral("*ABC*");
    QTest::newRow("22 pt, screen") << abc << 'D' << 22 << 96 << ScanVerdict::Reads << "Reads on this screen.";
    QTest::newRow("22 pt, 203 dpi") << abc << 'D' << 22 << 203 << ScanVerdict::Reads
                                    << "Reads on a 203 dpi label printer.";
    QTest::newRow("22 pt, 300 dpi") << abc << 'D' << 22 << 300 << ScanVerdict::Reads
                                    << "Reads on a 300 dpi label printer.";
    QTest::newRow("22 pt, 600 dpi") << abc << 'D' << 22 << 600 << ScanVerdict::Reads << "Reads on a 600 dpi printer.";
    QTest::newRow("48 pt, 203 dpi") << abc << 'D' << 48 << 203 << ScanVerdict::Reads
                                    << "Reads on a 203 dpi label printer.";
    // 8 pt at 203 dpi: a narrow bar of 1.44 dots, printed 1 dot (0.125 mm)
    // or 2 wide. From 12 pt the thinnest bar is 2 dots.
    QTest::newRow("8 pt, 203 dpi") << abc << 'D' << 8 << 203 << ScanVerdict::TooThin
                                   << "Will not read on a 203 dpi label printer: the bars are too thin at 8 pt. "
                                      "Use 12 pt or larger.";
    // 4.19 dots of 0.042 mm: the thinnest, 4 dots, are 0.169 mm.
    QTest::newRow("8 pt, 600 dpi") << abc << 'D' << 8 << 600 << ScanVerdict::TooThin
                                   << "Will not read on a 600 dpi printer: the bars are too thin at 8 pt. "
                                      "Use 10 pt or larger.";
    // On the screen a bar is never thinner than a pixel; what fails at
    // 8 pt is the height ({tall}: the size at which the bars of D reach
    // 6.35 mm).
    QTest::newRow("8 pt, screen") << abc << 'D' << 8 << 96 << ScanVerdict::TooShort
                                  << "Reads on this screen, but the bars are too short for many hand scanners at 8 pt. "
                                     "Use {tall} pt or larger.";
    // Thirty data characters: 511 narrow bars long, more than six times as
    // long as the tallest letter F is high.
    const QString longData = QStringLiteral("*ABCDEFGHIJKLMNOPQRSTUVWXYZ0123*");
    QTest::newRow("long, C") << longData << 'C' << 22 << 203 << ScanVerdict::ShortForLength
                             << "Reads on a 203 dpi label printer, but the bars are short for so long a bar code: "
                                "a scanner must be held straight across it. Use shorter data.";
    // {letter}: the first letter whose bars are 15 % of the length.
    QTest::newRow("eight characters, A") << QStringLiteral("*ABCD4567*") << 'A' << 22 << 96
                                         << ScanVerdict::ShortForLength
                                         << "Reads on this screen, but the bars are short for so long a bar code: "
                                            "a scanner must be held straight across it. "
                                            "Use size letter {letter} or taller, or shorter data.";
  }
  void verdicts() {
    QFETCH(QString, fontString);
    QFETCH(char, letter);
    QFETCH(int, size);
    QFETCH(int, dpi);
    QFETCH(ScanVerdict, verdict);
    QFETCH(QString, line);
    const output::ScanRequest req = request(fontString, letter, size);
    const output::ScanResult r = output::checkScanning(req, targetAt(dpi));
    const QStringList lines = output::formatScanResult(r);
    // The bar heights are the fonts' to choose; the sizes that follow from them.
    const double narrowMmPerPoint = 25.4 / 72 / 16;
    const int tall = static_cast<int>(
        std::ceil(output::kMinHeightMm / (code39::barHeightOf(req.humanReadable, letter) * narrowMmPerPoint) - 1e-9));
    line.replace(QStringLiteral("{tall}"), QString::number(tall));
    const double length = fontString.size() * 16 - 1;
    for (char taller = 'B'; taller <= 'F'; ++taller) {
      if (code39::barHeightOf(req.humanReadable, taller) < output::kMinHeightShare * length) continue;
      line.replace(QStringLiteral("{letter}"), QString(QLatin1Char(taller)));
      break;
    }
    QCOMPARE(lines.value(0), line);
    QCOMPARE(r.verdict, verdict);
    // Then the grade, the advice and the figures.
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("  Verifier: grade ")), qPrintable(lines.value(1)));
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("  Advice: ")), qPrintable(lines.value(2)));
    QVERIFY2(lines.value(3).startsWith(QStringLiteral("  Figures: ")), qPrintable(lines.value(3)));
    QCOMPARE(lines.size(), 4);
  }

  // The HR fonts give part of the room to their text, so their bars are
  // shorter: where no HR letter is tall enough for the length, the verdict
  // names the Standard letter that is.
  void tallerLetterForHr_data() {
    QTest::addColumn<QString>("fontString");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("cure");
    QTest::newRow("3 characters, B HR") << QStringLiteral("*ABC*") << 'B'
                                        << "Use size letter D or taller, or shorter data.";
    QTest::newRow("8 characters, D HR") << QStringLiteral("*ABCD4567*") << 'D'
                                        << "Use size letter E or taller of the Standard type, or shorter data.";
    QTest::newRow("8 characters, F HR") << QStringLiteral("*ABCD4567*") << 'F'
                                        << "Use size letter E or taller of the Standard type, or shorter data.";
    // 207 narrow bars long: 15 % is more than the 30 of Standard F.
    QTest::newRow("11 characters, F HR") << QStringLiteral("*ABCDEFGHIJK*") << 'F' << "Use shorter data.";
  }
  void tallerLetterForHr() {
    QFETCH(QString, fontString);
    QFETCH(char, letter);
    QFETCH(QString, cure);
    output::ScanRequest req = request(fontString, letter, 22);
    req.humanReadable = true;
    const output::ScanResult r = output::checkScanning(req, targetAt(203));
    QCOMPARE(r.verdict, ScanVerdict::ShortForLength);
    const QString line = output::formatScanResult(r).value(0);
    QVERIFY2(line.endsWith(QStringLiteral("straight across it. ") + cure), qPrintable(line));
  }

  // The advice as it reads: the sizes and their dots, or that the size in
  // use needs none.
  void adviceLine_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("line");
    QTest::newRow("22 pt, 203 dpi")
        << 22 << 203
        << "  Advice: at 17 pt or at 34 pt every bar is a whole number of dots wide (3 or 6), "
           "which print sharpest.";
    QTest::newRow("8 pt, 203 dpi")
        << 8 << 203 << "  Advice: at 17 pt every bar is a whole number of dots wide (3), which prints sharpest.";
    QTest::newRow("17 pt, 203 dpi") << 17 << 203
                                    << "  Advice: none needed: at 17 pt every bar is a whole number of dots wide (3), "
                                       "which prints sharpest.";
    QTest::newRow("8 pt, screen") << 8 << 96
                                  << "  Advice: at 24 pt the screen draws every bar exactly to size, the narrow bar 2 "
                                     "pixels wide.";
    QTest::newRow("24 pt, screen") << 24 << 96
                                   << "  Advice: none needed: at 24 pt the screen draws every bar exactly to size.";
  }
  void adviceLine() {
    QFETCH(int, size);
    QFETCH(int, dpi);
    QFETCH(QString, line);
    const output::ScanResult r = output::checkScanning(request("*ABC*", 'D', size), targetAt(dpi));
    QCOMPARE(output::formatScanResult(r).value(2), line);
  }

  // "Use N pt or larger" holds: from the size a too-thin verdict names, up
  // to the largest size the window offers, the bar code reads there.
  void largerSizesRead_data() {
    QTest::addColumn<int>("dpi");
    for (int dpi : {203, 300, 600}) QTest::addRow("%d dpi", dpi) << dpi;
  }
  void largerSizesRead() {
    QFETCH(int, dpi);
    const output::ScanResult thin = output::checkScanning(request("*ABCD4567*", 'D', 4), targetAt(dpi));
    QCOMPARE(thin.verdict, ScanVerdict::TooThin);
    QVERIFY(thin.useSize > 4);
    for (int size = thin.useSize; size <= 48; ++size) {
      const output::ScanResult r = output::checkScanning(request("*ABCD4567*", 'D', size), targetAt(dpi));
      QVERIFY2(r.reads && r.narrowOk, qPrintable(QStringLiteral("%1 pt").arg(size)));
    }
  }

  // The grade each line names: "grade X (n.n)", and below B what holds it
  // down and the cure.
  void grades_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("inkSpread");
    QTest::addColumn<QString>("line");  // how the grade line begins
    // 48 pt at 600 dpi is 400 dots to the em: every bar in whole dots.
    QTest::newRow("48 pt, 600 dpi") << 48 << 600 << 0.0 << "  Verifier: grade A (4.0).";
    // 14 pt at 203 dpi is 39.5 dots to the em: where the characters fall
    // between dots, some bars round up and others down.
    QTest::newRow("14 pt, 203 dpi") << 14 << 203 << 0.0
                                    << "  Verifier: grade A (3.8), grade B (3.0) where the characters fall "
                                       "worst between dots.";
    QTest::newRow("22 pt, screen") << 22 << 96 << 0.0 << "  Verifier: grade A (4.0) as drawn here.";
    // 1.4 dots to the narrow bar: a blur of a dot fills the narrow spaces.
    QTest::newRow("8 pt, 203 dpi") << 8 << 203 << 0.0
                                   << "  Verifier: grade F (0.0); held down because its narrow spaces fill in "
                                      "with ink (modulation). Use a size with whole dots (17 pt).";
    // Two dots of spread on a three-dot narrow space leave one: bars run
    // together.
    QTest::newRow("17 pt, 203 dpi, spread 2")
        << 17 << 203 << 2.0
        << "  Verifier: grade F (0.0), with an ink spread of 2.0 dots; held down because it does not decode as a "
           "verifier decodes: the bars of character 1 match no Code 39 character. Use a smaller ink spread (a bar "
           "width reduction).";
  }
  void grades() {
    QFETCH(int, size);
    QFETCH(int, dpi);
    QFETCH(double, inkSpread);
    QFETCH(QString, line);
    output::ScanRequest req = request("*ABCD4567*", 'D', size);
    req.inkSpread = inkSpread;
    const output::ScanResult r = output::checkScanning(req, targetAt(dpi));
    QCOMPARE(output::formatScanResult(r).value(1), line);
    // The window's picture: the worst line's profile across the drawing.
    QVERIFY(!r.picture.isNull());
    QCOMPARE(static_cast<int>(r.profile.size()), r.picture.width());
    QVERIFY(r.threshold > 0);
  }

  // The screen's line judges the sample as the box draws it: a box that
  // cuts the quiet zone after the bars, though a decoder still reads them,
  // does not read on this screen.
  void boxCutsTheQuietZone() {
    output::ScanRequest req = request("*ABC*", 'D', 24);
    output::BarPictureSpec spec;
    spec.fontString = req.fontString;
    spec.pointSize = 24;
    const QImage whole = output::barCodeImage(spec, 96);  // 2 pixels to the narrow bar
    req.drawn = whole;
    QCOMPARE(output::checkScanning(req, targetAt(96)).verdict, ScanVerdict::Reads);
    req.drawn = whole.copy(0, 0, whole.width() - 2 * 7, whole.height());  // 3 of 10 narrow bars left
    const output::ScanResult r = output::checkScanning(req, targetAt(96));
    QCOMPARE(r.verdict, ScanVerdict::DoesNotRead);
    QCOMPARE(output::formatScanResult(r).value(0),
             QStringLiteral("Will not read on this screen at 24 pt: the quiet zone on the right is 3.0 narrow bars "
                            "(10 needed)."));
  }

  // The sheet's samples stand 1.5 inches in; on a line of 8 inches at 203
  // dpi the 36 pt sample of thirteen characters (102 dots to the em) and its
  // quiet zone end at 300 + 217 * 6.375 = 1683 dots, past 1624; the 32 pt
  // one at 1520.
  void sheetSizesCut() {
    const QString thirteen = QStringLiteral("*ABCDEFGHIJK*");
    QCOMPARE(output::sheetSizesCut(thirteen, 203, 8 * 203), std::vector<int>{36});
    QCOMPARE(output::formatSheetCut(thirteen, 203, 8 * 203),
             QStringLiteral("On the sample sheet at 203 dpi, the 36 pt sample runs past the printable width of the "
                            "page and is cut off."));
    QVERIFY(output::sheetSizesCut(QStringLiteral("*ABCD4567*"), 203, 8 * 203).empty());
    QCOMPARE(output::sheetSizesCut(QStringLiteral("*ABCDEFGHIJKLMNOPQRSTU*"), 600, 8 * 600),
             (std::vector<int>{20, 24, 28, 32, 36}));
  }

  // Height and quiet zone by one rule on every line: the default bar code
  // (D, eight characters) has the same height, length and judgement of
  // them on every line, though the screen draws its bars wider than the
  // font's.
  void oneRuleOnEveryLine_data() {
    QTest::addColumn<int>("size");
    for (int size : {18, 22, 30, 48}) QTest::addRow("%d pt", size) << size;
  }
  void oneRuleOnEveryLine() {
    QFETCH(int, size);
    const auto results = output::checkScanning(request("*ABCD4567*", 'D', size), output::commonTargets());
    QCOMPARE(results.size(), std::size_t{4});
    for (const output::ScanResult& r : results) {
      QCOMPARE(r.heightMm, results.front().heightMm);
      QCOMPARE(r.lengthMm, results.front().lengthMm);
      QCOMPARE(r.shareOk, results.front().shareOk);
      QCOMPARE(r.heightOk, results.front().heightOk);
      QCOMPARE(r.quietZone, 17);
      QCOMPARE(r.quietOk, true);
    }
  }
};

QTEST_MAIN(TestScanCheck)
#include "tst_scancheck.moc"
