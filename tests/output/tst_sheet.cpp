// The printed sample sheet: the layout as numbers, then a real PDF read back
// with pdftotext to see each text where the layout put it.
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

#include "barfonts.h"
#include "platform.h"
#include "sheet.h"
#include "sheetpdf.h"
#include "testmain.h"

using output::SheetText;
using Texts = std::vector<SheetText>;
using Lines = QList<int>;

namespace QTest {
template <>
char* toString(const SheetText& t) {
  return qstrdup(QStringLiteral("\"%1\" %2 %3pt at (%4, %5)")
                     .arg(t.text, t.family)
                     .arg(t.pointSize)
                     .arg(t.x)
                     .arg(t.y)
                     .toUtf8()
                     .constData());
}
}  // namespace QTest

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kBarFont = QStringLiteral("Stavemark d");
const QString kSample = QStringLiteral("*ABC*  ");

output::Publisher publisher() {
  return {QStringLiteral("Quarnby Fonts, Inc."), QStringLiteral("12 Example Street, Springfield, ST 00000"),
          QStringLiteral("Phone: 555-0100    Fax: 555-0199"), QStringLiteral("https://www.quarnby.example")};
}

output::SheetInput input(bool checksum, bool fullAscii, char letter) {
  output::SheetInput in;
  in.checksum = checksum;
  in.fullAscii = fullAscii;
  in.sizeLetter = letter;
  in.data = QStringLiteral("ABC");
  in.barFontName = kBarFont;
  in.sampleText = kSample;
  in.publisher = publisher();
  return in;
}

const SheetText* find(const Texts& texts, const QString& text, int x) {
  for (const SheetText& t : texts)
    if (t.text == text && t.x == x) return &t;
  return nullptr;
}

// One word of pdftotext -bbox output: its left and top edge in points.
struct Word {
  double xMin, yMin;
};

QList<std::pair<QString, Word>> pdfWords(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
  QList<std::pair<QString, Word>> words;
  for (const auto& m : word.globalMatch(html)) {
    words.append({m.captured(3), Word{m.captured(1).toDouble(), m.captured(2).toDouble()}});
  }
  return words;
}

}  // namespace

class TestSheet : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(barfonts::loadBarFonts(QStringLiteral(ZEBRIN_BIN_DIR)), 12); }

  void mulDiv_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    QTest::newRow("12 pt at 203 dpi") << 12 << 203 << 72 << 34;  // 33.83
    QTest::newRow("12 pt at 96 dpi") << 12 << 96 << 72 << 16;
    QTest::newRow("12 pt at 600 dpi") << 12 << 600 << 72 << 100;
    QTest::newRow("half rounds up") << 1 << 3 << 2 << 2;
    QTest::newRow("negative half rounds down") << -1 << 3 << 2 << -2;
    QTest::newRow("negative divisor") << 1 << 3 << -2 << -2;
    QTest::newRow("both negative") << -1 << -3 << 2 << 2;
    QTest::newRow("below half") << 7 << 1 << 5 << 1;
    QTest::newRow("above half") << 8 << 1 << 5 << 2;
    QTest::newRow("divide by zero") << 5 << 1 << 0 << -1;
    QTest::newRow("64-bit product") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max()
                                    << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
    QTest::newRow("result too large") << std::numeric_limits<int>::max() << 2 << 1 << -1;
  }

  void mulDiv() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(output::MulDiv(a, b, c), expected);
  }

  void metrics_data() {
    QTest::addColumn<int>("dpiX");
    QTest::addColumn<int>("dpiY");
    QTest::addColumn<int>("e");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("u");
    QTest::newRow("203 dpi") << 203 << 203 << 34 << 40 << 20;
    QTest::newRow("96 dpi") << 96 << 96 << 16 << 19 << 9;        // 19.2 truncated
    QTest::newRow("600 dpi") << 600 << 600 << 100 << 120 << 60;  // e * 1.2 exact
    QTest::newRow("300 dpi") << 300 << 300 << 50 << 60 << 30;
    QTest::newRow("different across and down") << 300 << 600 << 100 << 120 << 30;
    QTest::newRow("negative resolution") << -203 << -203 << 34 << 40 << 20;
  }

  void metrics() {
    QFETCH(int, dpiX);
    QFETCH(int, dpiY);
    QFETCH(int, e);
    QFETCH(int, d);
    QFETCH(int, u);
    const output::SheetMetrics m = output::sheetMetrics(dpiX, dpiY);
    QCOMPARE(m.e, e);
    QCOMPARE(m.d, d);
    QCOMPARE(m.u, u);
  }

  // The integer form of the line height agrees with the double-precision
  // product for every resolution a printer could report.
  void lineHeightMatchesDoublePrecision() {
    for (int dpi = 1; dpi <= 20000; ++dpi) {
      const int e = output::sheetMetrics(dpi, dpi).e;
      QCOMPARE(output::sheetMetrics(dpi, dpi).d, static_cast<int>(e * 1.2));
    }
  }

  // The whole sheet at 203 dpi, letter D, no options: every text, font and place.
  void wholeSheetAt203() {
    const Texts expected = {
        {"Quarnby Fonts, Inc.", kArial, 24, 100, 80},
        {"12 Example Street, Springfield, ST 00000", kArial, 14, 100, 160},
        {"Phone: 555-0100    Fax: 555-0199", kArial, 12, 100, 200},
        {"https://www.quarnby.example", kArial, 12, 100, 240},
        {"Decoding of a checksum is an optional function of your bar code reader. Your reader must", kArial, 12, 100,
         440},
        {"have its optional checksum feature enabled or the checksum will simply be read as data.", kArial, 12, 100,
         480},
        {"Full ASCII decoding is an optional function of your bar code reader. Your reader must have", kArial, 12, 100,
         560},
        {"this option enabled if you want to read any characters other than A-Z, 0-9, or the 7 special", kArial, 12,
         100, 600},
        {"characters that are part of the bar code 3 of 9 character set. Control characters may only be", kArial, 12,
         100, 640},
        {"used when both our program and your reader have Full ASCII mode enabled.", kArial, 12, 100, 680},
        {"Zebrin data: ABC", kArial, 12, 100, 760},
        {"Font name: Stavemark d", kArial, 12, 100, 800},
        {"16 points:", kArial, 10, 100, 880},
        {kSample, kBarFont, 16, 300, 880},
        {"20 points:", kArial, 10, 100, 960},
        {kSample, kBarFont, 20, 300, 960},
        {"24 points:", kArial, 10, 100, 1040},
        {kSample, kBarFont, 24, 300, 1040},
        {"28 points:", kArial, 10, 100, 1160},
        {kSample, kBarFont, 28, 300, 1160},
        {"32 points:", kArial, 10, 100, 1280},
        {kSample, kBarFont, 32, 300, 1280},
        {"36 points:", kArial, 10, 100, 1440},
        {kSample, kBarFont, 36, 300, 1440},
    };
    const Texts texts = output::layoutSheet(203, 203, input(false, false, 'D'));
    QCOMPARE(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i) QCOMPARE(texts[i], expected[i]);
  }

  // Lines of the options and of the six samples for each size letter.
  void lines_data() {
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<bool>("fullAscii");
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("checksumLine");   // 0: not printed
    QTest::addColumn<int>("fullAsciiLine");  // 0: not printed
    QTest::addColumn<Lines>("samples");

    const Lines ad{22, 24, 26, 29, 32, 36};
    const Lines ef{22, 25, 28, 32, 36, 41};
    for (char letter : {'A', 'B', 'C', 'D'})
      QTest::addRow("letter %c", letter) << false << false << letter << 0 << 0 << ad;
    QTest::newRow("letter E") << false << false << 'E' << 0 << 0 << ef;
    QTest::newRow("letter F") << false << false << 'F' << 0 << 0 << ef;
    QTest::newRow("both options") << true << true << 'D' << 21 << 22 << Lines{24, 26, 28, 31, 34, 38};
    QTest::newRow("only full ASCII") << false << true << 'D' << 0 << 21 << Lines{23, 25, 27, 30, 33, 37};
    QTest::newRow("only checksum") << true << false << 'A' << 21 << 0 << Lines{23, 25, 27, 30, 33, 37};
    QTest::newRow("both options, letter F") << true << true << 'F' << 21 << 22 << Lines{24, 27, 30, 34, 38, 43};
  }

  void lines() {
    QFETCH(bool, checksum);
    QFETCH(bool, fullAscii);
    QFETCH(char, letter);
    QFETCH(int, checksumLine);
    QFETCH(int, fullAsciiLine);
    QFETCH(Lines, samples);

    const int d = 40, u = 20;  // 203 dpi
    const Texts texts = output::layoutSheet(203, 203, input(checksum, fullAscii, letter));

    const SheetText* c = find(texts, QStringLiteral("Includes checksum"), 5 * u);
    QCOMPARE(c ? c->y : 0, checksumLine * d);
    const SheetText* f = find(texts, QStringLiteral("Full ASCII encoding"), 5 * u);
    QCOMPARE(f ? f->y : 0, fullAsciiLine * d);
    if (c) QCOMPARE(std::pair(c->family, c->pointSize), std::pair(kArial, 12));
    if (f) QCOMPARE(std::pair(f->family, f->pointSize), std::pair(kArial, 12));

    // Each sample stands on its line with its label to the left.
    QCOMPARE(texts.size(), size_t(12 + (checksumLine ? 1 : 0) + (fullAsciiLine ? 1 : 0) + 2 * 6));
    const size_t first = texts.size() - 12;
    for (int i = 0; i < 6; ++i) {
      const int size = 16 + 4 * i;
      QCOMPARE(texts[first + 2 * i],
               (SheetText{QStringLiteral("%1 points:").arg(size), kArial, 10, 5 * u, samples[i] * d}));
      QCOMPARE(texts[first + 2 * i + 1], (SheetText{kSample, kBarFont, size, 15 * u, samples[i] * d}));
    }
  }

  // The data, the family and the sample text print as they are given, even
  // when they no longer agree with each other.
  void inputsPrintAsGiven() {
    output::SheetInput in = input(true, false, 'D');
    in.data = QStringLiteral("XYZ");
    in.sampleText = QStringLiteral("*ABC*  ");
    const Texts texts = output::layoutSheet(96, 96, in);
    QVERIFY(find(texts, QStringLiteral("Zebrin data: XYZ"), 45));
    QVERIFY(find(texts, QStringLiteral("Includes checksum"), 45));
    QCOMPARE(find(texts, QStringLiteral("Zebrin data: XYZ"), 45)->y, 19 * 19);
    QCOMPARE(find(texts, QStringLiteral("*ABC*  "), 135)->y, 23 * 19);
  }

  // A real PDF at 203 dpi with the full page as origin: device pixels become
  // points as px * 72 / 203.
  void pdfPlacesTexts() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      QSKIP("pdftotext (poppler-utils) is missing");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(203);
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("left over"));
    output::printSheet(printer, input(true, true, 'E'));
    QCOMPARE(printer.docName(), QString());

    const auto words = pdfWords(pdf);
    QVERIFY2(!words.isEmpty(), "pdftotext found no words");
    auto at = [&](const QString& text, int nth = 0) -> Word {
      for (const auto& [w, box] : words)
        if (w == text && nth-- == 0) return box;
      return Word{-1, -1};
    };
    auto pt = [](int px) { return px * 72.0 / 203.0; };

    struct Expect {
      QString word;
      int nth;
      int x, y;  // device pixels
    };
    const QList<Expect> expected = {
        {"Quarnby", 0, 100, 80}, {"Zebrin", 0, 100, 760},   {"Includes", 0, 100, 840},
        {"Full", 2, 100, 880},   {"16", 0, 100, 960},       {"points:", 0, 160, 960},
        {"36", 0, 100, 1720},    {"Decoding", 0, 100, 440}, {"https://www.quarnby.example", 0, 100, 240},
    };
    for (const Expect& e : expected) {
      const Word w = at(e.word, e.nth);
      QVERIFY2(w.xMin >= 0, qPrintable(e.word + QStringLiteral(" not in the PDF")));
      if (e.word != QStringLiteral("points:")) QVERIFY2(std::abs(w.xMin - pt(e.x)) < 1.0, qPrintable(e.word));
      // The top of the text cell: pdftotext measures from the font's ascent.
      QVERIFY2(std::abs(w.yMin - pt(e.y)) < 1.5,
               qPrintable(QStringLiteral("%1: top %2 pt, expected %3 pt").arg(e.word).arg(w.yMin).arg(pt(e.y))));
    }
  }

  // Every family's six samples, at every resolution from 150 to 1200 dpi, as
  // the sheet sets them: the lowest ink that any data can give one sample
  // (its bars, or the HR text's lowest descender) stands at least 1 mm above
  // the highest of the next sample, counting whole clear pixel rows, so a
  // partly covered row at either edge is ink.
  void samplesStandClear_data() {
    QTest::addColumn<QString>("family");
    for (const char* type : {"", " HR"})
      for (char letter = 'a'; letter <= 'f'; ++letter)
        QTest::newRow(qPrintable(QStringLiteral("Stavemark %1%2").arg(letter).arg(type)))
            << QStringLiteral("Stavemark %1%2").arg(letter).arg(type);
  }

  void samplesStandClear() {
    QFETCH(QString, family);
    // Unhinted outlines scale with the size: the extent of all glyphs at one
    // pixel per font unit, as fractions of the em.
    QFont probe(family);
    probe.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(probe);
    QCOMPARE(raw.familyName(), family);
    raw.setPixelSize(2048);
    QRectF ink;
    for (const quint32 glyph :
         raw.glyphIndexesForString(QStringLiteral("*~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+% ")))
      ink |= raw.boundingRect(glyph);
    const double inkTop = ink.top() / 2048, inkBottom = ink.bottom() / 2048;  // from the baseline, y down

    output::SheetInput in = input(false, false, family.at(10).toUpper().toLatin1());
    in.barFontName = family;
    double closest = 1e9;
    QString where;
    for (int dpi = 150; dpi <= 1200; ++dpi) {
      std::vector<SheetText> samples;
      for (const SheetText& t : output::layoutSheet(dpi, dpi, in))
        if (t.family == family) samples.push_back(t);
      QCOMPARE(samples.size(), size_t(6));
      for (size_t i = 0; i + 1 < samples.size(); ++i) {
        auto extent = [&](const SheetText& t) {
          const QFont font = output::sheetFont(t, dpi);
          const double baseline = t.y + QFontMetricsF(font).ascent();
          return std::pair(baseline + inkTop * font.pixelSize(), baseline + inkBottom * font.pixelSize());
        };
        const double bottom = extent(samples[i]).second;
        const double nextTop = extent(samples[i + 1]).first;
        const double clearMm = (std::floor(nextTop) - std::ceil(bottom)) * 25.4 / dpi;
        if (clearMm < closest) {
          closest = clearMm;
          where = QStringLiteral("%1 pt above %2 pt at %3 dpi")
                      .arg(samples[i].pointSize)
                      .arg(samples[i + 1].pointSize)
                      .arg(dpi);
        }
      }
    }
    QVERIFY2(closest >= 1.0, qPrintable(QStringLiteral("%1 mm clear: %2").arg(closest).arg(where)));
  }

  // A sample drawn with a bar width reduction: the bars as shapes at the
  // font's own places, each narrower by the reduction, and the HR text as
  // the font sets it. With no reduction the drawing is the font's, pixel
  // for pixel but for the anti-aliased edges; the thinnest bar keeps a dot.
  void reducedSample_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("reduction");
    QTest::addColumn<int>("narrowed");  // what each bar loses, in dots
    QTest::newRow("d, 16 pt, 600 dpi, 0") << "Stavemark d" << 16 << 600 << 0 << 0;
    QTest::newRow("d, 16 pt, 600 dpi, 2") << "Stavemark d" << 16 << 600 << 2 << 2;
    QTest::newRow("f HR, 36 pt, 300 dpi, 0") << "Stavemark f HR" << 36 << 300 << 0 << 0;
    QTest::newRow("f HR, 36 pt, 300 dpi, 3") << "Stavemark f HR" << 36 << 300 << 3 << 3;
    QTest::newRow("a HR, 20 pt, 203 dpi, 1") << "Stavemark a HR" << 20 << 203 << 1 << 1;
    // A narrow bar of 20 pt at 203 dpi is about 3.5 dots: 9 would leave
    // nothing, so it takes the whole dots that leave one dot or more.
    QTest::newRow("d, 20 pt, 203 dpi, 9: cut") << "Stavemark d" << 20 << 203 << 9 << 2;
  }
  void reducedSample() {
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(int, dpi);
    QFETCH(int, reduction);
    QFETCH(int, narrowed);
    const SheetText sample{QStringLiteral("*AB-7*  "), family, pointSize, 20, 10};
    auto draw = [&](bool asFont) {
      QImage image(pointSize * dpi / 72 * 10, pointSize * dpi / 72 * 3, QImage::Format_Grayscale8);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      if (asFont)
        output::paintSheet(painter, {sample}, dpi);
      else
        output::paintReducedSample(painter, sample, dpi, reduction);
      return image;
    };
    const QImage font = draw(true);
    const QImage drawn = draw(false);

    // The bars' row: an eighth of an em above the baseline, inside every
    // family's bars and above the HR text.
    const int row = sample.y + static_cast<int>(QFontMetricsF(output::sheetFont(sample, dpi)).ascent()) -
                    output::sheetFont(sample, dpi).pixelSize() / 8;
    auto barsAlong = [row](const QImage& image) {
      std::vector<std::pair<double, double>> bars;  // left and right edge, to a tenth of a dot
      const uchar* line = image.constScanLine(row);
      double inked = 0;
      for (int x = 0; x < image.width(); ++x) {
        const double ink = (255 - line[x]) / 255.0;
        if (ink > 0 && inked == 0) bars.push_back({x + 1 - ink, 0});
        if (ink > 0) bars.back().second = x + ink;
        inked = ink;
      }
      return bars;
    };
    const auto fontBars = barsAlong(font);
    const auto drawnBars = barsAlong(drawn);
    QCOMPARE(fontBars.size(), std::size_t(6 * 5));  // six characters' five bars each, and the two blanks' none
    QCOMPARE(drawnBars.size(), fontBars.size());
    for (std::size_t i = 0; i < fontBars.size(); ++i) {
      const double lost = (fontBars[i].second - fontBars[i].first) - (drawnBars[i].second - drawnBars[i].first);
      const double centreMoved =
          (fontBars[i].first + fontBars[i].second - drawnBars[i].first - drawnBars[i].second) / 2;
      QVERIFY2(std::abs(lost - narrowed) < 0.2 && std::abs(centreMoved) < 0.2,
               qPrintable(
                   QStringLiteral("bar %1: %2 dots narrower, centre %3 dots away").arg(i).arg(lost).arg(centreMoved)));
    }

    if (reduction == 0) {
      // Everything else (the HR text, the bars' tops and bottoms) as the font draws it.
      int differ = 0, inked = 0;
      for (int y = 0; y < font.height(); ++y)
        for (int x = 0; x < font.width(); ++x) {
          const int a = font.constScanLine(y)[x], b = drawn.constScanLine(y)[x];
          inked += a < 128;
          differ += std::abs(a - b) > 64;
        }
      QVERIFY2(differ * 100 < inked, qPrintable(QStringLiteral("%1 of %2 inked pixels differ").arg(differ).arg(inked)));
    }
  }

  void printerThatCannotStart() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/zebrin/sheet.pdf"));
    try {
      output::printSheet(printer, input(false, false, 'D'));
      QFAIL("no error");
    } catch (const platform::Error& e) {
      QCOMPARE(e.message(), QStringLiteral("Printer selected is not valid"));
    }
  }
};

ZEBRIN_TEST_MAIN(TestSheet)
#include "tst_sheet.moc"
