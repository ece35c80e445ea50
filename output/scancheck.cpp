#include "scancheck.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "barpicture.h"
#include "code39.h"
#include "modules.h"
#include "patterns.h"
#include "printmodel.h"
#include "sample.h"
#include "scanreader.h"
#include "sheet.h"

namespace output {
namespace {

constexpr double kMmPerPoint = 25.4 / 72;
// How far up the advice looks for a size: past any size the window offers.
constexpr int kLargestAdvised = 2000;

// The pixels per em at a resolution: fonts are set at whole pixel sizes, on
// the screen by Qt and on the printed sheet by us.
int emDots(double pointSize, int dpi) {
  return std::max(1, static_cast<int>(std::lround(pointSize * dpi / 72)));
}

double dotsToMm(double dots, int dpi) {
  return dots * 25.4 / dpi;
}

// The font at the resolution, as the sample box sets it (its hinting, so
// the fonts' own instructions put every bar on whole pixels; smoothed) or as
// the printed sheet does (its printer font: a whole pixel size, no hinting,
// no kerning; a printer's dots are hard-edged).
QFont barFont(const ScanRequest& r, int dpi, bool screen) {
  const QString family = QString::fromStdString(code39::BarFontName(r.humanReadable, r.sizeLetter));
  QFont font = screen ? QFont(family) : printerFont(family, r.pointSize, dpi);
  font.setStyleStrategy(screen ? QFont::NoFontMerging
                               : QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias));
  if (screen) {
    font.setPointSizeF(r.pointSize);
    font.setHintingPreference(kSampleHinting);
  }
  return font;
}

QFontMetricsF metricsAt(const QFont& font, int dpi) {
  const QImage probe = imageAt(1, 1, dpi);
  return QFontMetricsF(font, &probe);
}

// The rows a printer's drawing is read on: a band across the middle of the
// bars. A printer's bars are hard-edged and the same all the way up, so the
// decoder reads any of their rows alike; drawing the whole glyphs at 600 dpi
// (ten times the band's pixels for a tall letter) only costs time.
constexpr int kBandRows = 16;
// The band lies inside the bars, two rows clear of their ends; shorter bars
// are drawn whole (they are small drawings anyway).
constexpr double kLeastBarRowsForBand = kBandRows + 4;
// 400,000 pixels by 16 rows: 25 MB, a code of some 1,000 characters at
// 48 pt on a 600 dpi printer.
constexpr int kWidestBand = 400000;

// The sample as it stands in the sample box and on the sheet: the font
// string and two blanks, with a quiet zone's width of white before it. For
// a printer, only the band of rows across the middle of its bars: exactly
// those rows of the whole drawing, since the band is shifted by whole rows.
QImage render(const ScanRequest& r, int dpi, bool screen) {
  const QFont font = barFont(r, dpi, screen);
  const QFontMetricsF metrics = metricsAt(font, dpi);
  const QString text = sampleText(r.fontString);
  const double em = r.pointSize * dpi / 72;
  const int margin = static_cast<int>(std::ceil(em)) + 2;
  const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * margin;
  const int height = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent())) + 2 * margin;
  double baseline = margin + metrics.ascent();
  int rows = std::min(height, 30000);
  // The bars stand on the baseline, as tall as the size letter makes them.
  const double barRows = static_cast<double>(code39::barHeightOf(r.humanReadable, r.sizeLetter)) *
                         emDots(r.pointSize, dpi) / code39::kCharacterWidth;
  if (!screen && height <= 30000 && barRows >= kLeastBarRowsForBand) {
    const int top = static_cast<int>(std::floor(baseline - barRows / 2)) - kBandRows / 2;
    baseline -= top;
    rows = kBandRows;
  }
  // A whole drawing stays within 30,000 pixels each way; a band is only 16
  // rows, so a long code at a printer's resolution is drawn to its end
  // (a cut drawing would not read, and the report would blame the print).
  QImage image = imageAt(std::min(width, rows == kBandRows ? kWidestBand : 30000), rows, dpi);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, screen);
  painter.setFont(font);
  painter.setPen(Qt::black);
  if (screen) {
    painter.drawText(QPointF(margin, baseline), text);
  } else {
    // A printer's glyphs are too large for Qt's glyph cache, so a line of
    // them is filled as one path, and the fill slows down far faster than
    // the path grows: eighty characters at 600 dpi take 60 ms that way and
    // 1 ms one glyph at a time. So one glyph at a time, each where the
    // line's own layout puts it: the same pixels, since the glyphs do not
    // touch.
    QTextLayout layout(text, font, &image);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF origin(margin, baseline - line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> places = run.positions();
      QGlyphRun one = run;
      for (qsizetype i = 0; i < glyphs.size(); ++i) {
        one.setGlyphIndexes({glyphs[i]});
        one.setPositions({places[i]});
        painter.drawGlyphRun(origin, one);
      }
    }
  }
  painter.end();
  return image;
}

// The reader module, loaded at the first check and kept for the rest of
// the run.
platform::ModuleEntry scanReader(ZEBRIN_SCANREADER_FILE, ZEBRIN_SCANREADER_ENTRY);

ZebrinReadCode39 loadedReader() {
  return reinterpret_cast<ZebrinReadCode39>(scanReader.get());
}

QString decode(const QImage& image, const ScanRequest& r, bool& reads) {
  reads = false;
  const ZebrinReadCode39 read = loadedReader();
  if (!read) return QString();
  const int flags = (r.fullAscii ? ZEBRIN_SCANREADER_FULL_ASCII : 0) | (r.checksum ? ZEBRIN_SCANREADER_CHECKSUM : 0);
  QByteArray text(256, Qt::Uninitialized);
  const auto readInto = [&] {
    return read(image.constBits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine()), flags,
                text.data(), static_cast<int>(text.size()));
  };
  int length = readInto();
  // A longer text than the buffer holds: read again into one that fits.
  if (length > text.size()) {
    text.resize(length);
    length = readInto();
  }
  if (length < 0 || length > text.size()) return QString();
  reads = true;
  return QString::fromUtf8(text.constData(), length);
}

bool readsAt(const ScanRequest& r, double pointSize, const ScanTarget& target) {
  ScanRequest at = r;
  at.pointSize = pointSize;
  bool reads = false;
  decode(render(at, target.dpi, target.screen), at, reads);
  return reads;
}

// The narrow bar as drawn. On paper it is a sixteenth of the whole pixel
// em. On the screen the fonts' instructions put it on whole pixels, at
// least one: Qt lays the hinted glyphs out with the advance the
// instructions set, sixteen narrow bars.
double drawnNarrowDots(const ScanRequest& r, const ScanTarget& target) {
  if (target.screen) {
    const double drawn = metricsAt(barFont(r, target.dpi, true), target.dpi).horizontalAdvance(QLatin1Char('*'));
    if (drawn > 0) return drawn / code39::kCharacterWidth;
  }
  return static_cast<double>(emDots(r.pointSize, target.dpi)) / code39::kCharacterWidth;
}

int thinnest(double narrowDots) {
  return static_cast<int>(std::floor(narrowDots + 1e-9));
}

// The smallest whole size above the request's at which the thinnest bar
// drawn meets the minimum and the bar code reads.
int smallestThickEnough(const ScanRequest& r, const ScanTarget& target) {
  int tries = 0;
  for (int size = static_cast<int>(std::floor(r.pointSize)) + 1; size <= kLargestAdvised; ++size) {
    const int dots = target.screen ? std::max(1, emDots(size, target.dpi) / code39::kCharacterWidth)
                                   : emDots(size, target.dpi) / code39::kCharacterWidth;
    if (dotsToMm(dots, target.dpi) < kMinNarrowMm) continue;
    if (readsAt(r, size, target)) return size;
    if (++tries == 8) break;  // it does not read for another reason
  }
  return 0;
}

// The bars of each character's glyph in the request's family, in ems, from
// the font's outlines: what the printer model rasterises. The readable text
// of the HR fonts lies below the baseline and is left out. Read once for
// each family and character.
std::vector<grade::GlyphBars> glyphBarsOf(const ScanRequest& r) {
  static QHash<QString, grade::GlyphBars> cache;
  constexpr int kEm = 2048;  // the fonts' units, so the outlines come back exact
  const QString family = QString::fromStdString(code39::BarFontName(r.humanReadable, r.sizeLetter));
  std::optional<QRawFont> raw;
  std::vector<grade::GlyphBars> glyphs;
  for (const QChar c : r.fontString) {
    const QString key = family + c;
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
      if (!raw) {
        QFont font(family);
        font.setPixelSize(kEm);
        font.setStyleStrategy(QFont::NoFontMerging);
        font.setHintingPreference(QFont::PreferNoHinting);
        raw = QRawFont::fromFont(font);
      }
      grade::GlyphBars bars;
      const QList<quint32> index =
          raw->isValid() && raw->supportsCharacter(c) ? raw->glyphIndexesForString(QString(c)) : QList<quint32>();
      if (!index.isEmpty()) {
        for (const QPolygonF& contour : raw->pathForGlyph(index.front()).toSubpathPolygons()) {
          const QRectF box = contour.boundingRect();
          if (box.bottom() > 0.5 || box.height() <= 0) continue;
          bars.push_back({box.left() / kEm, box.right() / kEm});
        }
        std::sort(bars.begin(), bars.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
      }
      // Without the family, its design.
      if (bars.empty()) bars = grade::patternGlyph(c.toLatin1());
      it = cache.insert(key, bars);
    }
    glyphs.push_back(*it);
  }
  return glyphs;
}

// The worst scan line and its picture into the result, for the window.
void keepWorstLine(ScanResult& result, const grade::SymbolGrade& g, const grade::Image& image, int pixelsPerDot) {
  const auto worst = static_cast<size_t>(g.worst);
  const grade::ProfileGrade& line = g.profiles[worst];
  result.gradeWhy = QString::fromStdString(grade::failureText(line));
  result.profile = g.reflectance[worst];
  result.threshold = line.threshold;
  result.edges = line.edges;
  result.focus = result.edges.empty() ? 0 : result.edges.front();
  if (line.failure != grade::DecodeFailure::None && line.failedCharacter > 0 && !result.edges.empty())
    result.focus = result.edges[std::min(result.edges.size() - 1, static_cast<size_t>(10 * line.failedCharacter))];
  result.quietOk = line.failure != grade::DecodeFailure::QuietZone;
  result.picture = QImage(image.width, image.height, QImage::Format_Grayscale8);
  for (int y = 0; y < image.height; ++y) {
    uchar* row = result.picture.scanLine(y);
    for (int x = 0; x < image.width; ++x)
      row[x] = static_cast<uchar>(
          std::clamp(std::lround((image.at(x, y) - grade::kInk) / (grade::kPaper - grade::kInk) * 255), 0L, 255L));
  }
  result.pixelsPerDot = pixelsPerDot;
}

// A printer's grade, predicted from the family's outlines at the size: the
// characters stand at their design advance, so each falls between dots
// somewhere of its own.
void gradeForPrinter(const ScanRequest& r, ScanResult& result) {
  grade::Printer printer;
  printer.dpi = result.target.dpi;
  printer.inkSpread = r.inkSpread;
  const grade::Prediction p = grade::predictFont(glyphBarsOf(r), r.pointSize * printer.dpi / 72, printer);
  result.grade = p.mean;
  result.worstGrade = p.worst;
  result.gradeLetter = p.letter;
  result.gradeLimit = p.limit;
  keepWorstLine(result, p.worstGrade, p.worstImage, p.pixelsPerDot);
}

// The screen's grade, of the picture as drawn: its rows of bars only (the
// readable text below them and the box around them are not scanned).
void gradeForScreen(const QImage& drawn, ScanResult& result) {
  const QImage grey = drawn.convertToFormat(QImage::Format_Grayscale8);
  std::vector<int> dark(static_cast<size_t>(grey.height()), 0);
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* row = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) dark[static_cast<size_t>(y)] += row[x] < 128;
  }
  const int most = dark.empty() ? 0 : *std::max_element(dark.begin(), dark.end());
  int top = 0, bottom = grey.height() - 1;
  while (top < bottom && dark[static_cast<size_t>(top)] * 10 < most * 6) ++top;
  while (bottom > top && dark[static_cast<size_t>(bottom)] * 10 < most * 6) --bottom;
  grade::Image image;
  image.width = grey.width();
  image.height = std::max(0, bottom - top + 1);
  image.reflectance.reserve(static_cast<size_t>(image.width) * image.height);
  for (int y = top; y <= bottom; ++y) {
    const uchar* row = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x)
      image.reflectance.push_back(static_cast<float>(grade::kInk + (grade::kPaper - grade::kInk) * row[x] / 255.0));
  }
  grade::Options options;
  options.pixelsPerMm = result.target.dpi / 25.4;
  const grade::SymbolGrade g = grade::gradeSymbol(image, options);
  result.grade = g.value;
  result.worstGrade = g.profiles[static_cast<size_t>(g.worst)].grade;
  result.gradeLetter = g.letter;
  result.gradeLimit = g.limit;
  keepWorstLine(result, g, image, 1);
}

// What limits a grade, in plain words.
QString limitWords(const ScanResult& r) {
  switch (r.gradeLimit) {
    case grade::Parameter::Decode:
      return QStringLiteral("it does not decode as a verifier decodes: %1").arg(r.gradeWhy);
    case grade::Parameter::Decodability:
      return QStringLiteral("its bars and spaces come out uneven in width (decodability)");
    case grade::Parameter::Modulation:
    case grade::Parameter::MinEdgeContrast:
      return QStringLiteral("its narrow spaces fill in with ink (modulation)");
    case grade::Parameter::SymbolContrast:
      return QStringLiteral("there is too little contrast between bars and paper (symbol contrast)");
    case grade::Parameter::MinReflectance:
      return QStringLiteral("its bars are not dark enough (minimum reflectance)");
    case grade::Parameter::Defects:
      return QStringLiteral("there are spots and voids in its bars and spaces (defects)");
    case grade::Parameter::None:
      break;
  }
  return {};
}

// What cures it: a size with whole dots, a smaller ink spread, room for the
// quiet zone.
QString cureWords(const ScanResult& r) {
  if (r.gradeWhy.contains(QStringLiteral("quiet zone")))
    return r.target.screen ? QStringLiteral("Use a smaller size, so the box shows the quiet zone after the bars.")
                           : QStringLiteral("Leave ten narrow bars clear before and after the bars.");
  QStringList cures;
  if (!r.target.screen && !r.wholeNow) {
    QStringList sizes;
    for (const auto& s : {r.smaller, r.larger})
      if (s) sizes << QStringLiteral("%1 pt").arg(s->pointSize);
    if (!sizes.isEmpty())
      cures << QStringLiteral("a size with whole dots (%1)").arg(sizes.join(QStringLiteral(" or ")));
  }
  if (r.inkSpread > 0) cures << QStringLiteral("a smaller ink spread (a bar width reduction)");
  if (r.gradeLimit == grade::Parameter::SymbolContrast || r.gradeLimit == grade::Parameter::MinReflectance)
    cures << QStringLiteral("darker print or whiter labels");
  if (cures.isEmpty()) return {};
  QString text = QStringLiteral("Use ") + cures.join(QStringLiteral(", or "));
  return text + QLatin1Char('.');
}

QString gradeText(double value, char letter) {
  return QStringLiteral("grade %1 (%2)").arg(QLatin1Char(letter)).arg(QString::number(value, 'f', 1));
}

// A point size with at most one decimal, without a trailing ".0".
QString points(double value) {
  QString s = QString::number(value, 'f', 1);
  if (s.endsWith(QStringLiteral(".0"))) s.chop(2);
  return s;
}

QString mm(double value) {
  return QString::number(value, 'f', 1);
}

QString dotWord(const ScanTarget& target, int count) {
  if (target.screen) return count == 1 ? QStringLiteral("pixel") : QStringLiteral("pixels");
  return count == 1 ? QStringLiteral("dot") : QStringLiteral("dots");
}

QString verdictLine(const ScanResult& r) {
  const QString target = targetName(r.target);
  const QString size = points(r.pointSize);
  switch (r.verdict) {
    case ScanVerdict::Reads:
      return QStringLiteral("Reads on %1.").arg(target);
    case ScanVerdict::TooThin:
      return QStringLiteral("Will not read on %1: the bars are too thin at %2 pt. %3")
          .arg(target, size,
               r.useSize > 0 ? QStringLiteral("Use %1 pt or larger.").arg(r.useSize)
                             : QStringLiteral("Use a larger size."));
    case ScanVerdict::DoesNotRead:
      // The box cuts the bar code off: say where.
      if (!r.quietOk && !r.gradeWhy.isEmpty())
        return QStringLiteral("Will not read on %1 at %2 pt: %3.").arg(target, size, r.gradeWhy);
      return QStringLiteral("Will not read on %1 at %2 pt.").arg(target, size);
    case ScanVerdict::ShortForLength: {
      QString cure;
      if (r.tallerLetter && r.tallerStandard)
        cure = QStringLiteral("Use size letter %1 or taller of the Standard type, or shorter data.")
                   .arg(QLatin1Char(r.tallerLetter));
      else if (r.tallerLetter)
        cure = QStringLiteral("Use size letter %1 or taller, or shorter data.").arg(QLatin1Char(r.tallerLetter));
      else
        cure = QStringLiteral("Use shorter data.");
      return QStringLiteral(
                 "Reads on %1, but the bars are short for so long a bar code: a scanner must be held "
                 "straight across it. %2")
          .arg(target, cure);
    }
    case ScanVerdict::TooShort:
      return QStringLiteral("Reads on %1, but the bars are too short for many hand scanners at %2 pt. %3")
          .arg(target, size,
               r.useSize > 0 ? QStringLiteral("Use %1 pt or larger.").arg(r.useSize)
                             : QStringLiteral("Use a larger size."));
  }
  return {};
}

QString adviceLine(const ScanResult& r) {
  const QString unit = dotWord(r.target, 2);
  if (r.wholeNow) {
    return r.target.screen ? QStringLiteral("Advice: none needed: at %1 pt the screen draws every bar exactly to size.")
                                 .arg(points(r.pointSize))
                           : QStringLiteral(
                                 "Advice: none needed: at %1 pt every bar is a whole number of %2 wide (%3), "
                                 "which prints sharpest.")
                                 .arg(points(r.pointSize), unit)
                                 .arg(r.thinnestDots);
  }
  QStringList sizes, dots;
  int lastDots = 0;
  for (const auto& s : {r.smaller, r.larger}) {
    if (!s) continue;
    sizes << QStringLiteral("%1 pt").arg(s->pointSize);
    dots << QString::number(s->dots);
    lastDots = s->dots;
  }
  if (sizes.isEmpty())
    return QStringLiteral("Advice: no size near this one draws every bar a whole number of %1 wide.").arg(unit);
  const QString at = sizes.join(QStringLiteral(" or at "));
  if (r.target.screen)
    return QStringLiteral("Advice: at %1 the screen draws every bar exactly to size, the narrow bar %2 %3 wide.")
        .arg(at, dots.join(QStringLiteral(" or ")), dotWord(r.target, lastDots));
  return QStringLiteral("Advice: at %1 every bar is a whole number of %2 wide (%3), which %4 sharpest.")
      .arg(at, unit, dots.join(QStringLiteral(" or ")),
           sizes.size() == 1 ? QStringLiteral("prints") : QStringLiteral("print"));
}

QString qualityLine(const ScanResult& r) {
  QString line = QStringLiteral("Verifier: ") + gradeText(r.grade, r.gradeLetter);
  if (r.target.screen)
    line += QStringLiteral(" as drawn here");
  else if (r.worstGrade < r.grade - 0.05)
    line += QStringLiteral(", %1 where the characters fall worst between dots")
                .arg(gradeText(r.worstGrade, grade::letterOf(r.worstGrade)));
  if (!r.target.screen && r.inkSpread != 0)
    line += QStringLiteral(", with an ink spread of %1 dots").arg(QString::number(r.inkSpread, 'f', 1));
  if (r.gradeLetter <= 'B') return line + QLatin1Char('.');
  line += QStringLiteral("; held down because ") + limitWords(r) + QLatin1Char('.');
  const QString cure = cureWords(r);
  return cure.isEmpty() ? line : line + QLatin1Char(' ') + cure;
}

QString figuresLine(const ScanResult& r) {
  QString line = QStringLiteral("Figures: ");
  const QString drawing = r.target.screen ? QStringLiteral("as drawn here it") : QStringLiteral("a perfect print");
  line += r.reads ? QStringLiteral("%1 reads \"%2\"").arg(drawing, r.readText)
                  : QStringLiteral("%1 does not read").arg(drawing);
  const QString unit = dotWord(r.target, 2);
  const bool whole = std::abs(r.narrowDots - r.thinnestDots) <= 1e-9;
  line += QStringLiteral("; narrow bar %1 %2 (%3 mm)")
              .arg(whole ? QString::number(r.thinnestDots) : QString::number(r.narrowDots, 'f', 2),
                   whole ? dotWord(r.target, r.thinnestDots) : unit, QString::number(r.narrowMm, 'f', 3));
  if (!whole)
    line += QStringLiteral(", printed %1 or %2 %3 wide").arg(r.thinnestDots).arg(r.thinnestDots + 1).arg(unit);
  line += QStringLiteral(", at least %1 mm needed").arg(kMinNarrowMm);
  line += QStringLiteral("; bars %1 mm high, at least %2 mm and 15 % of the length (%3 mm) needed")
              .arg(mm(r.heightMm))
              .arg(kMinHeightMm)
              .arg(mm(r.lengthMm));
  line += QStringLiteral("; quiet zone %1 narrow bars, at least %2 needed.").arg(r.quietZone).arg(kMinQuietZone);
  return line;
}

}  // namespace

QString scanReaderProblem() {
  if (loadedReader()) return QString();
  return scanReader.missing(QStringLiteral("Check scanning cannot read bar codes back: its reader"));
}

std::vector<ScanTarget> commonTargets() {
  return {{96, true, false}, {203, false, false}, {300, false, false}, {600, false, false}};
}

QString commonPrinters() {
  QStringList dpis;
  for (const ScanTarget& t : commonTargets())
    if (!t.screen) dpis << QString::number(t.dpi);
  const QString last = dpis.takeLast();
  return (dpis.isEmpty() ? last : dpis.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last) +
         QStringLiteral(" dpi");
}

std::pair<std::optional<WholeDotSize>, std::optional<WholeDotSize>> wholeDotNeighbours(double pointSize,
                                                                                       double narrowDots, int dpi) {
  const auto wholeAt = [dpi](int size) -> std::optional<WholeDotSize> {
    const int em = emDots(size, dpi);
    if (em % code39::kCharacterWidth != 0) return std::nullopt;
    const int dots = em / code39::kCharacterWidth;
    // Never advise a size too thin to scan.
    if (dotsToMm(dots, dpi) < kMinNarrowMm) return std::nullopt;
    return WholeDotSize{size, dots};
  };
  std::optional<WholeDotSize> smaller, larger;
  const int floorDots = std::max(1, thinnest(narrowDots));
  for (int size = static_cast<int>(std::ceil(pointSize)) - 1; size >= 1 && !smaller; --size) {
    const auto whole = wholeAt(size);
    if (whole && whole->dots < floorDots) break;  // only fewer dots from here down
    if (whole) smaller = whole;
  }
  for (int size = static_cast<int>(std::floor(pointSize)) + 1; size <= kLargestAdvised && !larger; ++size) {
    const auto whole = wholeAt(size);
    if (whole && whole->dots > narrowDots + 1e-9) larger = whole;
  }
  return {smaller, larger};
}

std::vector<int> sheetSizesCut(const QString& fontString, int dpi, double printableDots) {
  // The sheet's samples stand 1.5 inches in (fifteen tenths), at 16, 20,
  // 24, 28, 32 and 36 pt in whole pixels per em.
  std::vector<int> cut;
  const double x = 15 * (dpi / 10);
  for (int size = 16; size <= 36; size += 4) {
    const double narrow = static_cast<double>(emDots(size, dpi)) / code39::kCharacterWidth;
    const double end = x + (fontString.size() * code39::kCharacterWidth - 1 + kMinQuietZone) * narrow;
    if (end > printableDots) cut.push_back(size);
  }
  return cut;
}

QString formatSheetCut(const QString& fontString, int dpi, double printableDots) {
  const std::vector<int> cut = sheetSizesCut(fontString, dpi, printableDots);
  if (cut.empty()) return {};
  QStringList sizes;
  for (int size : cut) sizes << QString::number(size);
  const QString list = sizes.size() == 1 ? sizes.front()
                                         : sizes.mid(0, sizes.size() - 1).join(QStringLiteral(", ")) +
                                               QStringLiteral(" and ") + sizes.back();
  return QStringLiteral(
             "On the sample sheet at %1 dpi, the %2 pt %3 past the printable width of the page and %4 cut off.")
      .arg(dpi)
      .arg(list, cut.size() == 1 ? QStringLiteral("sample runs") : QStringLiteral("samples run"),
           cut.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

QString targetName(const ScanTarget& target) {
  if (target.screen) return QStringLiteral("this screen");
  if (target.chosenPrinter) return QStringLiteral("your printer (%1 dpi)").arg(target.dpi);
  if (target.dpi == 203 || target.dpi == 300) return QStringLiteral("a %1 dpi label printer").arg(target.dpi);
  return QStringLiteral("a %1 dpi printer").arg(target.dpi);
}

ScanResult checkScanning(const ScanRequest& r, const ScanTarget& target) {
  ScanResult result;
  result.target = target;
  result.pointSize = r.pointSize;
  result.inkSpread = r.inkSpread;
  const bool asDrawn = target.screen && !r.drawn.isNull();
  const QImage image =
      asDrawn ? r.drawn.convertToFormat(QImage::Format_Grayscale8) : render(r, target.dpi, target.screen);
  result.readText = decode(image, r, result.reads);
  if (target.screen)
    gradeForScreen(image, result);
  else
    gradeForPrinter(r, result);
  // A decoder may read a bar code whose quiet zone the box cuts; a scanner
  // held to the screen may not.
  if (asDrawn && !result.quietOk) result.reads = false;

  result.narrowDots = drawnNarrowDots(r, target);
  result.narrowMm = dotsToMm(result.narrowDots, target.dpi);
  result.thinnestDots = thinnest(result.narrowDots);
  result.narrowOk = dotsToMm(result.thinnestDots, target.dpi) >= kMinNarrowMm;

  // Height and length by the font's own proportions, so that every target
  // judges them alike.
  const double narrowMm = r.pointSize / code39::kCharacterWidth * kMmPerPoint;
  const int heightNarrow = code39::barHeightOf(r.humanReadable, r.sizeLetter);
  const int lengthNarrow = static_cast<int>(r.fontString.size()) * code39::kCharacterWidth - 1;
  result.heightMm = heightNarrow * narrowMm;
  result.lengthMm = lengthNarrow * narrowMm;
  result.heightOk = result.heightMm >= kMinHeightMm;
  // A long symbol needs taller bars, so that a slanted scan line still
  // crosses every bar.
  result.shareOk = heightNarrow >= kMinHeightShare * lengthNarrow;
  // The two blanks after the sample are half an em each, after the last
  // character's gap.
  result.quietZone = 1 + code39::kCharacterWidth;

  if (asDrawn && !result.reads) {
    result.verdict = ScanVerdict::DoesNotRead;
  } else if (!result.narrowOk) {
    result.verdict = ScanVerdict::TooThin;
    result.useSize = smallestThickEnough(r, target);
  } else if (!result.reads) {
    result.verdict = ScanVerdict::DoesNotRead;
  } else if (!result.shareOk) {
    result.verdict = ScanVerdict::ShortForLength;
    for (char letter = static_cast<char>(r.sizeLetter + 1); letter <= 'F' && !result.tallerLetter; ++letter)
      if (code39::barHeightOf(r.humanReadable, letter) >= kMinHeightShare * lengthNarrow) result.tallerLetter = letter;
    // The Standard fonts have taller bars, the room of the HR text.
    for (char letter = 'A'; r.humanReadable && letter <= 'F' && !result.tallerLetter; ++letter)
      if (code39::barHeightOf(false, letter) >= kMinHeightShare * lengthNarrow) {
        result.tallerLetter = letter;
        result.tallerStandard = true;
      }
  } else if (!result.heightOk) {
    result.verdict = ScanVerdict::TooShort;
    result.useSize =
        static_cast<int>(std::ceil(kMinHeightMm / (heightNarrow * kMmPerPoint) * code39::kCharacterWidth - 1e-9));
  } else {
    result.verdict = ScanVerdict::Reads;
  }

  std::tie(result.smaller, result.larger) = wholeDotNeighbours(r.pointSize, result.narrowDots, target.dpi);
  result.wholeNow = result.narrowOk && emDots(r.pointSize, target.dpi) % code39::kCharacterWidth == 0;
  return result;
}

std::vector<ScanResult> checkScanning(const ScanRequest& request, const std::vector<ScanTarget>& targets) {
  std::vector<ScanResult> results;
  for (const ScanTarget& target : targets) results.push_back(checkScanning(request, target));
  return results;
}

QStringList formatScanResult(const ScanResult& result) {
  return {verdictLine(result), QStringLiteral("  ") + qualityLine(result), QStringLiteral("  ") + adviceLine(result),
          QStringLiteral("  ") + figuresLine(result)};
}

QStringList formatScanReport(const std::vector<ScanResult>& results) {
  QStringList lines;
  for (const ScanResult& r : results) {
    if (!lines.isEmpty()) lines << QString();
    lines << formatScanResult(r);
  }
  return lines;
}

}  // namespace output
