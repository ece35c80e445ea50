#include "scancheck.h"

#define ZX_USE_UTF8
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "barpicture.h"
#include "code39.h"
#include "patterns.h"
#include "sample.h"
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

// The font at the resolution, as the sample box sets it (fully hinted, so
// the fonts' own instructions put every bar on whole pixels; smoothed) or as
// the printed sheet does (a whole pixel size, no hinting, no kerning; a
// printer's dots are hard-edged).
QFont barFont(const ScanRequest& r, int dpi, bool screen) {
  QFont font(QString::fromStdString(code39::BarFontName(r.humanReadable, r.sizeLetter)));
  font.setStyleStrategy(screen ? QFont::NoFontMerging
                               : QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias));
  if (screen) {
    font.setPointSizeF(r.pointSize);
    font.setHintingPreference(QFont::PreferFullHinting);
  } else {
    font.setPixelSize(emDots(r.pointSize, dpi));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
  }
  return font;
}

// A white grey-scale image that says its resolution, so that fonts set on
// it are sized for that many dots per inch.
QImage imageAt(int width, int height, int dpi) {
  QImage image(width, height, QImage::Format_Grayscale8);
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  return image;
}

QFontMetricsF metricsAt(const QFont& font, int dpi) {
  const QImage probe = imageAt(1, 1, dpi);
  return QFontMetricsF(font, &probe);
}

// The sample as it stands in the sample box and on the sheet: the font
// string and two blanks, with a quiet zone's width of white before it.
QImage render(const ScanRequest& r, int dpi, bool screen) {
  const QFont font = barFont(r, dpi, screen);
  const QFontMetricsF metrics = metricsAt(font, dpi);
  const QString text = sampleText(r.fontString);
  const double em = r.pointSize * dpi / 72;
  const int margin = static_cast<int>(std::ceil(em)) + 2;
  const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * margin;
  const int height = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent())) + 2 * margin;
  QImage image = imageAt(std::min(width, 30000), std::min(height, 30000), dpi);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, screen);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(margin, margin + metrics.ascent()), text);
  painter.end();
  return image;
}

QString decode(const QImage& image, const ScanRequest& r, bool& reads) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code39);
  hints.setTryCode39ExtendedMode(r.fullAscii);
  hints.setValidateCode39CheckSum(r.checksum);
  hints.setTryRotate(false);
  const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(image.bytesPerLine()));
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  reads = result.isValid();
  return reads ? QString::fromStdString(result.text()) : QString();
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

std::vector<ScanTarget> commonTargets() {
  return {{96, true, false}, {203, false, false}, {300, false, false}, {600, false, false}};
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
  result.readText = decode(render(r, target.dpi, target.screen), r, result.reads);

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
  result.quietOk = result.quietZone >= kMinQuietZone;

  if (!result.narrowOk) {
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
  return {verdictLine(result), QStringLiteral("  ") + adviceLine(result), QStringLiteral("  ") + figuresLine(result)};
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
