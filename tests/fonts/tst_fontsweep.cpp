// Every whole point size from 8 to 72, read back with both decoders: printed
// (the sample sheet's drawing into a PDF, rasterised by pdftoppm at a
// printer's resolution, as a printer's raster filter does) and drawn by Qt
// with the full hinting the sample box asks for. Set ZEBRIN_FONT_SWEEP_REPORT
// to print, size by size, what each decoder read.
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "barfonts.h"
#include "decode.h"
#include "sheet.h"
#include "symbols.h"
#include "testmain.h"

using namespace barfont_symbols;
using testing_support::haveZbar;

namespace {

QList<int> allSizes() {
  QList<int> sizes;
  for (int pt = 8; pt <= 72; ++pt) sizes << pt;
  return sizes;
}

const QList<int> kSheetSizes = {16, 20, 24, 28, 32, 36};
const QList<int> kListSizes = {18, 20, 22, 24, 26, 28, 30, 36, 40, 48};
const QList<int> kPrinterDpi = {150, 203, 300, 600};

QStringList allFamilies() {
  QStringList out;
  for (const char* hr : {"", " HR"})
    for (const char* l : {"a", "b", "c", "d", "e", "f"}) out << QStringLiteral("Stavemark %1%2").arg(l, hr);
  return out;
}

// Each symbol is decoded from a band across the middle of its bars, with
// white above and below and a quiet zone of twelve narrow bars before it.
constexpr int kBand = 40;  // device pixels
constexpr int kRow = 2 * kBand;
constexpr int kSymbolCount = int(std::size(kSymbols));

QString sampleText(const Symbol& s) {
  return QString::fromLatin1(s.fontString) + QStringLiteral("  ");
}

struct Outcome {
  QStringList zxing;  // per symbol
  QStringList zbar;
};

// What both decoders read from a page of kSymbolCount rows.
Outcome readPage(const QImage& page) {
  Outcome out;
  const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
  for (int i = 0; i < kSymbolCount; ++i) {
    const Symbol& s = kSymbols[i];
    const QImage band = gray.copy(0, i * kRow + kBand / 2 + 4, gray.width(), kBand - 8);
    out.zxing << testing_support::decodeCode39(band, s.fullAscii, s.checkChar);
    out.zbar << testing_support::decodeCode39Zbar(band);
  }
  return out;
}

int pagePixelsWide(const QFont& font, double narrow) {
  double widest = 0;
  for (const Symbol& s : kSymbols) widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(sampleText(s)));
  return qCeil(widest + 24 * narrow);
}

// The sheet's own drawing of one size into a PDF page per size.
QList<Outcome> readPrinted(const QString& family, int dpi, const QList<int>& sizes, const QString& dir) {
  const QString pdf = QDir(dir).filePath(QStringLiteral("sweep.pdf"));
  {
    QPdfWriter writer(pdf);
    writer.setResolution(dpi);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    for (qsizetype n = 0; n < sizes.size(); ++n) {
      const int px = std::max(1, output::MulDiv(sizes[n], dpi, 72));
      const double narrow = px / 16.0;
      QFont font(family);
      font.setPixelSize(px);
      font.setHintingPreference(QFont::PreferNoHinting);
      const QSizeF page(pagePixelsWide(font, narrow) * 72.0 / dpi + 1, kSymbolCount * kRow * 72.0 / dpi + 1);
      writer.setPageSize(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch));
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      if (n == 0)
        painter.begin(&writer);
      else
        writer.newPage();
      const double ascent = QFontMetricsF(font).ascent();
      for (int i = 0; i < kSymbolCount; ++i) {
        // The middle of the bars lands in the middle of the band.
        const int bandTop = i * kRow + kBand / 2;
        const int top = qRound(bandTop + kBand / 2.0 - (ascent + narrow) / 2);
        painter.setClipRect(QRect(0, bandTop, 1 << 20, kBand));
        output::paintSheet(painter, {{sampleText(kSymbols[i]), family, sizes[n], qRound(12 * narrow), top}}, dpi);
      }
    }
    painter.end();
  }
  QProcess raster;
  raster.start(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-gray", pdf, QDir(dir).filePath("page")});
  if (!raster.waitForFinished(120000) || raster.exitCode() != 0) qFatal("pdftoppm failed");
  const QStringList pages = QDir(dir).entryList({"page-*.pgm"}, QDir::Files, QDir::Name);
  if (pages.size() != sizes.size()) qFatal("pdftoppm made %d pages, not %d", int(pages.size()), int(sizes.size()));
  QList<Outcome> out;
  for (qsizetype n = 0; n < sizes.size(); ++n) {
    const QString file = QDir(dir).filePath(pages[n]);
    out << readPage(QImage(file));
    if (!qEnvironmentVariableIsSet("ZEBRIN_FONT_SWEEP_KEEP")) QFile::remove(file);
  }
  return out;
}

// Qt drawing the sizes into an image of that resolution, hinted for its grid.
QList<Outcome> readDrawn(const QString& family, int dpi, const QList<int>& sizes) {
  QList<Outcome> out;
  for (int pt : sizes) {
    const int px = qRound(pt * dpi / 72.0);  // Qt draws at whole pixel sizes
    QFont font(family);
    font.setPixelSize(px);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    const double narrow = px / 16.0;
    QImage page(pagePixelsWide(font, narrow), kSymbolCount * kRow, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double ascent = QFontMetricsF(font).ascent();
    for (int i = 0; i < kSymbolCount; ++i) {
      const int bandTop = i * kRow + kBand / 2;
      painter.setClipRect(QRect(0, bandTop, page.width(), kBand));
      painter.drawText(QPointF(qRound(12 * narrow), qRound(bandTop + kBand / 2.0 - (ascent + narrow) / 2) + ascent),
                       sampleText(kSymbols[i]));
    }
    painter.end();
    out << readPage(page);
  }
  return out;
}

// Sizes, per resolution, that a decoder is known not to read in print, and
// why: see docs/fonts.md. Keeping them exact shows a change either way.
struct KnownMiss {
  int dpi;
  int points;
  const char* decoder;  // "zxing" or "zbar"
};
constexpr KnownMiss kKnownPrintedMisses[] = {
    {150, 8, "zxing"},  {150, 8, "zbar"},   {150, 9, "zxing"}, {150, 9, "zbar"},  {150, 10, "zxing"},
    {150, 11, "zxing"}, {150, 12, "zxing"}, {203, 8, "zxing"}, {203, 9, "zxing"},
};

bool knownMiss(int dpi, int pt, const QString& decoder) {
  for (const KnownMiss& m : kKnownPrintedMisses)
    if (m.dpi == dpi && m.points == pt && decoder == QLatin1String(m.decoder)) return true;
  return false;
}

void addRows(bool printed) {
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("dpi");
  QTest::addColumn<QList<int>>("sizes");
  const QList<int> resolutions = printed ? kPrinterDpi : QList<int>{96, 150, 203, 300, 600};
  for (int dpi : resolutions) QTest::addRow("Stavemark d %d dpi 8-72 pt", dpi) << "Stavemark d" << dpi << allSizes();
  for (const QString& family : allFamilies())
    for (int dpi : resolutions)
      QTest::addRow("%s %d dpi", qPrintable(family), dpi) << family << dpi
                                                          << (dpi == 96 ? kListSizes
                                                              : printed ? kSheetSizes
                                                                        : kListSizes);
}

// Compares what was read with the data; misses in print must be the known ones.
void check(const QString& family, int dpi, const QList<int>& sizes, const QList<Outcome>& outcomes, bool printed) {
  const bool report = qEnvironmentVariableIsSet("ZEBRIN_FONT_SWEEP_REPORT");
  QStringList faults;
  for (qsizetype n = 0; n < sizes.size(); ++n) {
    bool zxOk = true;
    bool zbOk = true;
    QStringList wrong;
    for (int i = 0; i < kSymbolCount; ++i) {
      if (outcomes[n].zxing[i] != QLatin1String(kSymbols[i].zxingText)) {
        zxOk = false;
        wrong << QStringLiteral("zxing read \"%1\" from %2").arg(outcomes[n].zxing[i], kSymbols[i].fontString);
      }
      if (haveZbar() && outcomes[n].zbar[i] != QLatin1String(kSymbols[i].zbarText)) {
        zbOk = false;
        wrong << QStringLiteral("zbar read \"%1\" from %2").arg(outcomes[n].zbar[i], kSymbols[i].fontString);
      }
    }
    const int pt = sizes[n];
    if (report)
      qInfo("sweep %s %s %d dpi %d pt: zxing %s, zbar %s", printed ? "printed" : "drawn", qPrintable(family), dpi, pt,
            zxOk ? "reads" : "fails", zbOk ? "reads" : "fails");
    const bool expectZx = !(printed && knownMiss(dpi, pt, "zxing"));
    const bool expectZb = !(printed && knownMiss(dpi, pt, "zbar"));
    if (zxOk != expectZx || (haveZbar() && zbOk != expectZb))
      faults << QStringLiteral("%1 pt: %2")
                    .arg(pt)
                    .arg(zxOk && zbOk ? QStringLiteral("reads now, a known miss") : wrong.join(QStringLiteral("; ")));
  }
  if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
}

}  // namespace

class TestFontSweep : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(barfonts::loadBarFonts(QStringLiteral(ZEBRIN_BIN_DIR)), 12);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(),
             "pdftoppm (poppler-utils) is needed to rasterise the PDF");
  }

  void printed_data() { addRows(true); }
  void printed() {
    QFETCH(QString, family);
    QFETCH(int, dpi);
    QFETCH(QList<int>, sizes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    dir.setAutoRemove(!qEnvironmentVariableIsSet("ZEBRIN_FONT_SWEEP_KEEP"));
    check(family, dpi, sizes, readPrinted(family, dpi, sizes, dir.path()), true);
  }

  void drawn_data() { addRows(false); }
  void drawn() {
    QFETCH(QString, family);
    QFETCH(int, dpi);
    QFETCH(QList<int>, sizes);
    check(family, dpi, sizes, readDrawn(family, dpi, sizes), false);
  }
};

ZEBRIN_TEST_MAIN(TestFontSweep)
#include "tst_fontsweep.moc"
