// zebrin-encode --sheet as a user runs it: the PDF it writes is read back
// with poppler (text positions, embedded fonts, the page as an image) and the
// six bar codes on the page image are decoded with zxing-cpp.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "code39.h"
#include "decode.h"
#include "publisher.h"
#include "runencoder.h"
#include "sheet.h"
#include "sheetfile.h"

using testing_support::Run;
using testing_support::runEncoder;

namespace {

QByteArray runTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return QByteArray("<") + tool.toUtf8() + " failed>";
  return p.readAllStandardOutput();
}

// pdftotext -bbox: every word with the top-left corner of its box, in points.
struct Word {
  QString text;
  double x;
  double y;
};

std::vector<Word> wordsOf(const QString& pdf) {
  const QString html = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}));
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  std::vector<Word> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  return words;
}

// The sheet's own layout of the same request, to know where everything is.
output::SheetInput sheetInput(const QString& data, const QString& fontString, bool checksum, bool fullAscii,
                              const QString& family, char letter) {
  output::SheetInput in;
  in.checksum = checksum;
  in.fullAscii = fullAscii;
  in.sizeLetter = letter;
  in.data = data;
  in.barFontName = family;
  in.sampleText = fontString + QStringLiteral("  ");
  in.publisher = output::publisherFromSettings();
  return in;
}

// One band of the page image decoded as Code 39.
QString decode(const QImage& band, bool checksum, bool fullAscii) {
  return testing_support::decodeCode39(band, fullAscii, checksum);
}

// Rows [top, bottom] of a page image that hold ink.
struct Band {
  int top;
  int bottom;
};

// The runs of rows with ink (any pixel that is not white), those less than
// minClear white rows apart taken as one.
std::vector<Band> inkBands(const QImage& gray, double minClear) {
  std::vector<Band> bands;
  for (int y = 0; y < gray.height(); ++y) {
    const uchar* row = gray.constScanLine(y);
    if (std::all_of(row, row + gray.width(), [](uchar v) { return v == 255; })) continue;
    if (!bands.empty() && y - bands.back().bottom - 1 < minClear)
      bands.back().bottom = y;
    else
      bands.push_back({y, y});
  }
  return bands;
}

// The six samples of a sheet, each cut from the page on its own: the page is
// rasterised from the first sample's line down and right of the size labels,
// and its ink must fall into six bands at least 1 mm apart, each below its
// own line. Empty, with the reason in why, when it does not.
std::vector<QImage> sampleImages(const QString& pdf, int dpi, const std::vector<output::SheetText>& samples,
                                 const QString& png, QString* why) {
  const output::SheetMetrics m = output::sheetMetrics(dpi, dpi);
  const int margin = static_cast<int>(std::lround(cli::kSheetMarginPoints * dpi / 72));
  const int left = margin + samples.front().x - m.u;
  const int top = margin + samples.front().y - m.d;
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", "-x", QString::number(left), "-y",
           QString::number(top), "-W", "100000", "-H", "100000", pdf, png});
  if (!p.waitForFinished(120000) || p.exitCode() != 0) {
    *why = QStringLiteral("pdftoppm failed");
    return {};
  }
  const QImage page = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
  const double mm = dpi / 25.4;
  const std::vector<Band> bands = inkBands(page, mm);
  QStringList found;
  for (const Band& b : bands) found << QStringLiteral("rows %1-%2").arg(b.top).arg(b.bottom);
  if (bands.size() != samples.size()) {
    QStringList gaps;
    for (const Band& b : inkBands(page, 1)) gaps << QStringLiteral("%1-%2").arg(b.top).arg(b.bottom);
    const QString kept = QDir::temp().filePath(QStringLiteral("zebrin-") + QFileInfo(png).fileName() + ".png");
    page.save(kept);
    *why = QStringLiteral("%1 bands 1 mm (%2 rows) apart: %3; ink in rows %4; saved as %5")
               .arg(bands.size())
               .arg(mm, 0, 'f', 1)
               .arg(found.join(QStringLiteral(", ")), gaps.join(QStringLiteral(" ")), kept);
    return {};
  }
  std::vector<QImage> images;
  const int pad = static_cast<int>(mm / 2);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (bands[i].top < samples[i].y - (samples.front().y - m.d)) {
      *why = QStringLiteral("sample %1 starts above its line: %2").arg(i).arg(found.join(QStringLiteral(", ")));
      return {};
    }
    const int y0 = std::max(0, bands[i].top - pad);
    const int y1 = std::min(page.height() - 1, bands[i].bottom + pad);
    images.push_back(page.copy(0, y0, page.width(), y1 - y0 + 1));
  }
  return images;
}

}  // namespace

class TestSheetPdf : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void readBack_data();
  void readBack();
  void samplesStandApart_data();
  void samplesStandApart();
  void barWidthReduction_data();
  void barWidthReduction();
  void errors_data();
  void errors();

 private:
  QTemporaryDir dir_;
};

void TestSheetPdf::initTestCase() {
  // A page at 600 dots per inch is larger than Qt's default image limit.
  QImageReader::setAllocationLimit(0);
  QVERIFY(dir_.isValid());
}

void TestSheetPdf::readBack_data() {
  QTest::addColumn<int>("dpi");
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QString>("data");
  QTest::addColumn<QString>("family");
  QTest::addColumn<QString>("decoded");  // what a reader set up for the options gives back

  for (int dpi : {203, 300, 600})
    QTest::addRow("ABC checksum %d dpi", dpi) << dpi << QStringList{"--checksum"} << "ABC"
                                              << "Stavemark d"
                                              << "ABC";
  // Tall bars get one more line per sample; Full ASCII pairs and a space.
  QTest::addRow("full ascii, hr, f, 300 dpi")
      << 300 << QStringList{"--full-ascii", "--type", "hr", "--size", "f"} << "Ab 1"
      << "Stavemark f HR"
      << "Ab 1";
  QTest::addRow("both options, a, 203 dpi") << 203 << QStringList{"--full-ascii", "--checksum", "--size=a"} << "x-9"
                                            << "Stavemark a"
                                            << "x-9";
}

void TestSheetPdf::readBack() {
  QFETCH(int, dpi);
  QFETCH(QStringList, options);
  QFETCH(QString, data);
  QFETCH(QString, family);
  QFETCH(QString, decoded);
  const bool checksum = options.contains(QStringLiteral("--checksum"));
  const bool fullAscii = options.contains(QStringLiteral("--full-ascii"));
  const char letter = family.at(10).toUpper().toLatin1();

  const QString pdf = dir_.filePath(QStringLiteral("sheet-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'));
  const Run run = runEncoder(QStringList{"--sheet", pdf, "--dpi", QString::number(dpi)} + options + QStringList{data});
  QCOMPARE(run.err, QByteArray());
  QCOMPARE(run.status, 0);
  QCOMPARE(run.out, QByteArray());

  const auto made = code39::encodeBarData(data.toStdString(), fullAscii, checksum);
  QVERIFY(made.ok());
  const QString fontString = QString::fromStdString(made.fontString());
  const auto texts = output::layoutSheet(dpi, dpi, sheetInput(data, fontString, checksum, fullAscii, family, letter));

  // Text positions: device pixels become points from the page margin on.
  const std::vector<Word> words = wordsOf(pdf);
  auto expectWord = [&](const QString& word, const output::SheetText& at) {
    const double x = cli::kSheetMarginPoints + at.x * 72.0 / dpi;
    const double y = cli::kSheetMarginPoints + at.y * 72.0 / dpi;
    for (const Word& w : words)
      if (w.text == word && std::abs(w.x - x) < 1.5 && std::abs(w.y - y) < 1.0) return true;
    qWarning() << "no" << word << "at" << x << y;
    return false;
  };
  auto textAt = [&](const QString& text) {
    for (const auto& t : texts)
      if (t.text == text) return t;
    return output::SheetText{};
  };
  QVERIFY(expectWord(QStringLiteral("Quarnby"), textAt(QStringLiteral("Quarnby Fonts, Inc."))));
  QVERIFY(expectWord(QStringLiteral("Zebrin"), textAt(QStringLiteral("Zebrin data: ") + data)));
  QVERIFY(expectWord(QStringLiteral("Font"), textAt(QStringLiteral("Font name: ") + family)));
  if (checksum) QVERIFY(expectWord(QStringLiteral("Includes"), textAt(QStringLiteral("Includes checksum"))));
  if (fullAscii) QVERIFY(expectWord(QStringLiteral("Full"), textAt(QStringLiteral("Full ASCII encoding"))));
  QVERIFY(expectWord(QStringLiteral("36"), textAt(QStringLiteral("36 points:"))));
  std::vector<output::SheetText> samples;
  for (const auto& t : texts)
    if (t.family == family) samples.push_back(t);
  QCOMPARE(samples.size(), std::size_t(6));
  // Standard fonts map their characters back to text; the HR fonts show the
  // data as text under the bars, which may come out of pdftotext too.
  if (!family.endsWith(QStringLiteral(" HR")))
    for (const auto& s : samples) QVERIFY(expectWord(fontString, s));
  QVERIFY(std::any_of(words.begin(), words.end(), [&](const Word& w) { return w.text == data.section(' ', 0, 0); }));

  // The bar-code font travels inside the file.
  const QStringList fonts = QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {pdf})).split('\n');
  QVERIFY2(fonts.size() > 2, qPrintable(fonts.join('\n')));
  const qsizetype emb = fonts[0].indexOf(QStringLiteral("emb"));
  const QString fileName = QString(family).remove(' ').replace(QStringLiteral("stavemark"), QStringLiteral("Stavemark"),
                                                               Qt::CaseInsensitive);
  bool embedded = false;
  for (const QString& line : fonts)
    if (line.section(' ', 0, 0).contains(fileName, Qt::CaseInsensitive) && line.mid(emb, 3) == QStringLiteral("yes"))
      embedded = true;
  QVERIFY2(embedded, qPrintable(fonts.join('\n')));

  // Each of the six samples, cut from the page on its own, reads back.
  QString why;
  const std::vector<QImage> images = sampleImages(
      pdf, dpi, samples, dir_.filePath(QStringLiteral("page-%1").arg(QTest::currentDataTag()).replace(' ', '-')), &why);
  QVERIFY2(images.size() == samples.size(), qPrintable(why));
  for (const QImage& image : images) QCOMPARE(decode(image, checksum, fullAscii), decoded);
}

// Every family's sheet as a printer of that resolution draws it (pdftoppm):
// the six samples, bars and HR text, stand at least 1 mm clear of each other
// and each reads back alone. The data has the HR text's tallest and lowest
// glyphs ("$", "/", "Q"). 176 dpi has the smallest line height in the range,
// and the HR fonts of D and F the tallest samples that the two- and four-line
// pitches hold.
void TestSheetPdf::samplesStandApart_data() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("dpi");
  for (int dpi : {150, 203, 300, 600})
    for (const char* type : {"", " HR"})
      for (char letter = 'a'; letter <= 'f'; ++letter)
        QTest::addRow("Stavemark %c%s %d dpi", letter, type, dpi)
            << QStringLiteral("Stavemark %1%2").arg(letter).arg(type) << dpi;
  for (int dpi : {176, 1200})
    for (const char* family : {"Stavemark d HR", "Stavemark f HR", "Stavemark f"})
      QTest::addRow("%s %d dpi", family, dpi) << QString::fromLatin1(family) << dpi;
}

void TestSheetPdf::samplesStandApart() {
  QFETCH(QString, family);
  QFETCH(int, dpi);
  const QString data = QStringLiteral("Q$/7");
  const bool hr = family.endsWith(QStringLiteral(" HR"));
  const char letter = family.at(10).toUpper().toLatin1();
  const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
  const QString pdf = dir_.filePath(name + QStringLiteral(".pdf"));
  const Run run = runEncoder({"--sheet", pdf, "--dpi", QString::number(dpi), "--type", hr ? "hr" : "standard", "--size",
                              QString(QChar(letter)), data});
  QCOMPARE(run.err, QByteArray());
  QCOMPARE(run.status, 0);

  std::vector<output::SheetText> samples;
  for (const auto& t : output::layoutSheet(dpi, dpi, sheetInput(data, "*" + data + "*", false, false, family, letter)))
    if (t.family == family) samples.push_back(t);
  QString why;
  const std::vector<QImage> images = sampleImages(pdf, dpi, samples, dir_.filePath(name), &why);
  QVERIFY2(images.size() == samples.size(), qPrintable(why));
  for (std::size_t i = 0; i < images.size(); ++i)
    QVERIFY2(decode(images[i], false, false) == data,
             qPrintable(QStringLiteral("the %1 pt sample").arg(samples[i].pointSize)));
}

// --bar-width-reduction N: the six samples' bars, rasterised at the sheet's
// own resolution, are N dots narrower than without it, and every sample
// still reads; the words of the page (the
// samples' characters among them) and the embedded font stay. 0 draws the
// same page as no reduction.
void TestSheetPdf::barWidthReduction_data() {
  QTest::addColumn<int>("dpi");
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("reduction");
  QTest::newRow("d, 600 dpi, 2") << 600 << "Stavemark d" << 2;
  QTest::newRow("f HR, 300 dpi, 1") << 300 << "Stavemark f HR" << 1;
  QTest::newRow("a, 203 dpi, 1") << 203 << "Stavemark a" << 1;
  QTest::newRow("d HR, 600 dpi, 0") << 600 << "Stavemark d HR" << 0;
}

void TestSheetPdf::barWidthReduction() {
  QFETCH(int, dpi);
  QFETCH(QString, family);
  QFETCH(int, reduction);
  const QString data = QStringLiteral("PN10442B");
  const bool hr = family.endsWith(QStringLiteral(" HR"));
  const char letter = family.at(10).toUpper().toLatin1();
  const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-').remove(',');
  const QStringList common{"--dpi",  QString::number(dpi),   "--type", hr ? "hr" : "standard",
                           "--size", QString(QChar(letter)), data};
  const QString plainPdf = dir_.filePath(name + QStringLiteral("-plain.pdf"));
  const QString reducedPdf = dir_.filePath(name + QStringLiteral("-reduced.pdf"));
  Run run = runEncoder(QStringList{"--sheet", plainPdf} + common);
  QCOMPARE(run.status, 0);
  run = runEncoder(QStringList{"--sheet", reducedPdf, "--bar-width-reduction", QString::number(reduction)} + common);
  QCOMPARE(run.err, QByteArray());
  QCOMPARE(run.status, 0);

  auto words = [](const QString& pdf) {
    QStringList all;
    for (const Word& w : wordsOf(pdf)) all << QStringLiteral("%1 %2 %3").arg(w.text).arg(w.x).arg(w.y);
    return all;
  };
  QCOMPARE(words(reducedPdf), words(plainPdf));
  QVERIFY(QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {reducedPdf}))
              .contains(QString(family).remove(' '), Qt::CaseInsensitive));

  std::vector<output::SheetText> samples;
  for (const auto& t : output::layoutSheet(dpi, dpi, sheetInput(data, "*" + data + "*", false, false, family, letter)))
    if (t.family == family) samples.push_back(t);
  QString why;
  const std::vector<QImage> plain = sampleImages(plainPdf, dpi, samples, dir_.filePath(name + "-plain"), &why);
  QVERIFY2(plain.size() == samples.size(), qPrintable(why));
  const std::vector<QImage> reduced = sampleImages(reducedPdf, dpi, samples, dir_.filePath(name + "-reduced"), &why);
  QVERIFY2(reduced.size() == samples.size(), qPrintable(why));

  // Each bar's edges to a fraction of a dot, from the grey of its edge
  // pixels, along a row through the bars.
  auto barsOf = [](const QImage& image) {
    std::vector<std::pair<double, double>> bars;
    const uchar* line = image.constScanLine(image.height() / 4);
    double before = 0;
    for (int x = 0; x < image.width(); ++x) {
      const double ink = (255 - line[x]) / 255.0;
      if (ink > 0 && before == 0) bars.push_back({x + 1 - ink, 0});
      if (ink > 0) bars.back().second = x + ink;
      before = ink;
    }
    return bars;
  };
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const QString size = QStringLiteral("the %1 pt sample").arg(samples[i].pointSize);
    if (reduction == 0) {
      QVERIFY2(plain[i] == reduced[i], qPrintable(size));
      continue;
    }
    const auto before = barsOf(plain[i]);
    const auto after = barsOf(reduced[i]);
    QVERIFY2(before.size() == std::size_t(10 * 5) && after.size() == before.size(), qPrintable(size));
    // The rasteriser puts the edges of filled shapes on whole pixels, as a
    // printer does, and places and grid-fits the font's glyphs its own way
    // (a dot aside here and there; the drawing's own test measures the
    // places): each bar within a dot of the reduction, on average within
    // half a dot of it.
    double total = 0;
    for (std::size_t b = 0; b < before.size(); ++b) {
      const double lost = (before[b].second - before[b].first) - (after[b].second - after[b].first);
      total += lost;
      QVERIFY2(std::abs(lost - reduction) < 1,
               qPrintable(QStringLiteral("%1, bar %2: %3 dots narrower").arg(size).arg(b).arg(lost)));
    }
    const double mean = total / before.size();
    QVERIFY2(std::abs(mean - reduction) < 0.5, qPrintable(QStringLiteral("%1: %2 dots narrower").arg(size).arg(mean)));
    QVERIFY2(decode(reduced[i], false, false) == data, qPrintable(size));
  }
}

void TestSheetPdf::errors_data() {
  QTest::addColumn<QStringList>("args");  // "@" stands for a file that must stay as it is
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("message");

  QTest::newRow("illegal character")
      << QStringList{"--sheet", "@", "abc"} << 1
      << "zebrin-encode: argument 1: Error: input character \"a\" not legal in bar code 3 of 9\n";
  QTest::newRow("no data") << QStringList{"--sheet", "@", ""} << 1
                           << "zebrin-encode: argument 1: Error:- no input data\n";
  QTest::newRow("folder missing") << QStringList{"--sheet", "missing/sheet.pdf", "ABC"} << 1
                                  << "zebrin-encode: cannot write missing/sheet.pdf: No such file or directory\n";
  QTest::newRow("a folder") << QStringList{"--sheet", ".", "ABC"} << 1 << "zebrin-encode: cannot write .: ";
  QTest::newRow("dpi 0") << QStringList{"--sheet", "@", "--dpi", "0", "ABC"} << 2 << "invalid dots per inch '0'";
  QTest::newRow("dpi 10001") << QStringList{"--sheet", "@", "--dpi=10001", "ABC"} << 2
                             << "invalid dots per inch '10001'";
  QTest::newRow("dpi not a number") << QStringList{"--sheet", "@", "--dpi", "3e2", "ABC"} << 2
                                    << "invalid dots per inch";
  QTest::newRow("size g") << QStringList{"--sheet", "@", "--size", "g", "ABC"} << 2 << "invalid size letter 'g'";
  QTest::newRow("size two letters") << QStringList{"--sheet", "@", "--size", "ab", "ABC"} << 2 << "invalid size letter";
  QTest::newRow("type") << QStringList{"--sheet", "@", "--type", "HR", "ABC"} << 2 << "invalid font type 'HR'";
  QTest::newRow("two data") << QStringList{"--sheet", "@", "ABC", "DEF"} << 2 << "exactly one DATA";
  QTest::newRow("no data argument") << QStringList{"--sheet", "@"} << 2 << "exactly one DATA";
  QTest::newRow("with csv") << QStringList{"--sheet", "@", "--csv", "ABC"} << 2 << "cannot be used together";
  QTest::newRow("dpi without sheet") << QStringList{"--dpi", "300", "ABC"} << 2 << "'--dpi' needs --sheet";
  QTest::newRow("reduction 10") << QStringList{"--sheet", "@", "--bar-width-reduction", "10", "ABC"} << 2
                                << "invalid bar width reduction '10' (0 to 9 dots)";
  QTest::newRow("reduction -1") << QStringList{"--sheet", "@", "--bar-width-reduction=-1", "ABC"} << 2
                                << "invalid bar width reduction '-1' (0 to 9 dots)";
  QTest::newRow("reduction 1.5") << QStringList{"--sheet", "@", "--bar-width-reduction", "1.5", "ABC"} << 2
                                 << "invalid bar width reduction '1.5' (0 to 9 dots)";
}

void TestSheetPdf::errors() {
  QFETCH(QStringList, args);
  QFETCH(int, status);
  QFETCH(QString, message);
  const QString kept = dir_.filePath(QStringLiteral("kept.pdf"));
  {
    QFile file(kept);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier sheet");
  }
  args.replaceInStrings(QRegularExpression(QStringLiteral("^@$")), kept);

  const Run run = runEncoder(args, dir_.path());
  QCOMPARE(run.status, status);
  QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
  QCOMPARE(run.out, QByteArray());
  QFile file(kept);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("earlier sheet"));
  QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("missing"))));
}

QTEST_MAIN(TestSheetPdf)
#include "tst_sheet_pdf.moc"
