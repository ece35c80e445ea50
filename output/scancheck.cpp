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

#include "barpicture.h"
#include "code39.h"
#include "patterns.h"
#include "sheet.h"

namespace output {
namespace {

constexpr double kMmPerPoint = 25.4 / 72;

// The font at the resolution, as the sample box sets it (fully hinted, so
// the fonts' own instructions put every bar on whole pixels; smoothed) or as
// the printed sheet does (a whole pixel size, no hinting, no kerning; a
// printer's dots are hard-edged).
QFont barFont(const ScanRequest& r, int dpi, bool screen) {
  QFont font(QString::fromStdString(code39::BarFontName(r.humanReadable, r.sizeLetter)));
  font.setStyleStrategy(screen ? QFont::NoFontMerging : QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias));
  if (screen) {
    font.setPointSizeF(r.pointSize);
    font.setHintingPreference(QFont::PreferFullHinting);
  } else {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(r.pointSize * dpi / 72))));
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

// The sizes at which the narrow bar is k dots, for the whole numbers k next
// to the size's own narrow bar.
std::vector<std::pair<double, int>> wholeDotSizes(double narrowDots, int dpi) {
  const double pointsPerDot = 72.0 * code39::kCharacterWidth / dpi;
  std::vector<std::pair<double, int>> sizes;
  const int below = static_cast<int>(std::floor(narrowDots + 1e-9));
  const int above = static_cast<int>(std::ceil(narrowDots - 1e-9));
  for (int k : {below, above})
    if (k >= 1 && (sizes.empty() || sizes.back().second != k)) sizes.emplace_back(k * pointsPerDot, k);
  if (sizes.empty()) sizes.emplace_back(pointsPerDot, 1);
  return sizes;
}

// A point size with at most one decimal, without a trailing ".0".
QString points(double value) {
  QString s = QString::number(value, 'f', 1);
  if (s.endsWith(QStringLiteral(".0"))) s.chop(2);
  return s;
}

}  // namespace

ScanResult checkScanning(const ScanRequest& r, int dpi, bool screen) {
  ScanResult result;
  result.dpi = dpi;
  result.screen = screen;
  result.readText = decode(render(r, dpi, screen), r, result.reads);

  // On paper the narrow bar is a sixteenth of the em. On the screen the
  // fonts' instructions put it on whole pixels, at least one, so the report
  // gives the bar as drawn: Qt lays the hinted glyphs out with the advance
  // the instructions set, sixteen narrow bars.
  const double narrowPoints = r.pointSize / code39::kCharacterWidth;
  result.narrowDots = narrowPoints * dpi / 72;
  if (screen) {
    const double drawn = metricsAt(barFont(r, dpi, screen), dpi).horizontalAdvance(QLatin1Char('*'));
    if (drawn > 0) result.narrowDots = drawn / code39::kCharacterWidth;
  }
  result.narrowMm = result.narrowDots * 25.4 / dpi;
  result.heightMm = code39::barHeightOf(r.sizeLetter) * narrowPoints * kMmPerPoint;
  const auto symbolNarrow = static_cast<int>(r.fontString.size()) * code39::kCharacterWidth - 1;
  result.lengthMm = symbolNarrow * result.narrowMm;
  // The two blanks after the sample are half an em each, after the last
  // character's gap.
  result.quietZone = 1 + code39::kCharacterWidth;
  result.narrowOk = result.narrowMm >= kMinNarrowMm;
  // Both: hand scanners need the 6.35 mm, and a long symbol needs more so
  // that a slanted scan line still crosses every bar.
  result.heightOk = result.heightMm >= kMinHeightMm && result.heightMm >= kMinHeightShare * result.lengthMm;
  result.quietOk = result.quietZone >= kMinQuietZone;
  result.wholeDotSizes = wholeDotSizes(result.narrowDots, dpi);
  return result;
}

std::vector<ScanResult> checkScanning(const ScanRequest& request) {
  std::vector<ScanResult> results;
  results.push_back(checkScanning(request, 96, true));
  for (int dpi : {203, 300, 600}) results.push_back(checkScanning(request, dpi, false));
  return results;
}

QString formatScanLine(const ScanResult& r) {
  QString line = QStringLiteral("%1 dpi %2: ").arg(r.dpi, 3).arg(r.screen ? QStringLiteral("screen ")
                                                                          : QStringLiteral("printer"));
  line += r.reads ? QStringLiteral("reads \"%1\"").arg(r.readText) : QStringLiteral("does not read");
  line += QStringLiteral("; narrow bar %1 dots (%2 mm), bars %3 mm high; ")
              .arg(QString::number(r.narrowDots, 'f', 2), QString::number(r.narrowMm, 'f', 3),
                   QString::number(r.heightMm, 'f', 1));
  QStringList below;
  if (!r.narrowOk) below << QStringLiteral("narrow bar under %1 mm").arg(kMinNarrowMm);
  if (r.heightMm < kMinHeightMm) below << QStringLiteral("bars under %1 mm").arg(kMinHeightMm);
  if (r.heightMm < kMinHeightShare * r.lengthMm)
    below << QStringLiteral("bars under 15 % of the length (%1 mm)").arg(QString::number(kMinHeightShare * r.lengthMm, 'f', 1));
  if (!r.quietOk) below << QStringLiteral("quiet zone under %1 narrow bars").arg(kMinQuietZone);
  line += below.isEmpty() ? QStringLiteral("meets the minimums") : below.join(QStringLiteral(", "));
  QStringList sizes;
  for (const auto& [size, dots] : r.wholeDotSizes)
    sizes << QStringLiteral("%1 pt gives %2 dot%3").arg(points(size)).arg(dots).arg(dots == 1 ? "" : "s");
  line += QStringLiteral("; whole dots: ") + sizes.join(QStringLiteral(", "));
  return line;
}

QStringList formatScanReport(const std::vector<ScanResult>& results) {
  QStringList lines;
  for (const ScanResult& r : results) lines << formatScanLine(r);
  return lines;
}

}  // namespace output
