#include "barpicture.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "patterns.h"

namespace output {
namespace {

// Above the bars and below the bars (or the text), in narrow bars.
constexpr int kMargin = 2;
// The HR fonts' text (make_barfonts.py): DejaVu Sans Mono at 0.45 em, its
// baseline 797 font units (6.2 narrow bars) below the bars, the lowest
// descender ("$") 7.3 narrow bars below them; the fonts' descent is 7.8.
constexpr double kTextSize = 0.45 * code39::kCharacterWidth;
constexpr double kTextBaseline = 797.0 / 128;
constexpr int kTextRoom = 8;

// A number for SVG: up to four decimals, no trailing zeros.
QString svgNumber(double value) {
  QString s = QString::number(value, 'f', 4);
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s;
}

}  // namespace

bool canDraw(const QString& fontString) {
  if (fontString.isEmpty()) return false;
  for (const QChar c : fontString)
    if (c.unicode() > 0x7F || !code39::findBarPattern(static_cast<char>(c.unicode()))) return false;
  return true;
}

BarLayout barLayout(const BarPictureSpec& spec) {
  BarLayout layout;
  if (!canDraw(spec.fontString)) return layout;
  const auto count = static_cast<int>(spec.fontString.size());
  layout.width = 2 * kQuietZone + count * code39::kCharacterWidth - 1;
  layout.barTop = kMargin;
  layout.barHeight = code39::barHeightOf(spec.humanReadable, spec.sizeLetter);
  layout.height = kMargin + layout.barHeight + (spec.humanReadable ? kTextRoom : 0) + kMargin;
  layout.textBaseline = layout.barTop + layout.barHeight + kTextBaseline;
  layout.textSize = kTextSize;
  int x = kQuietZone;
  for (const QChar c : spec.fontString) {
    const char ch = static_cast<char>(c.unicode());
    const code39::BarPattern* pattern = code39::findBarPattern(ch);
    if (spec.humanReadable && ch != '~') layout.labels.push_back({x + code39::kPatternWidth / 2.0, c});
    bool bar = true;
    for (const char element : pattern->elements) {
      const int w = element == 'w' ? 3 : 1;
      if (bar) layout.bars.push_back({x, w});
      x += w;
      bar = !bar;
    }
    ++x;  // the gap between characters
  }
  layout.valid = true;
  return layout;
}

QByteArray barCodeSvg(const BarPictureSpec& spec) {
  const BarLayout l = barLayout(spec);
  if (!l.valid) return {};
  const double narrowPoints = spec.pointSize / code39::kCharacterWidth;
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1pt\" height=\"%2pt\" "
                    "viewBox=\"0 0 %3 %4\">\n"
                    "<rect width=\"%3\" height=\"%4\" fill=\"#ffffff\"/>\n"
                    "<g fill=\"#000000\" shape-rendering=\"crispEdges\">\n")
                    .arg(svgNumber(l.width * narrowPoints), svgNumber(l.height * narrowPoints))
                    .arg(l.width)
                    .arg(l.height);
  // The reduction in narrow bars: dots at its resolution over the narrow
  // bar's dots there, leaving the narrow bar a dot at least, as the PNG does.
  const double dotsPerNarrow = spec.pointSize * spec.reductionDpi / 72.0 / code39::kCharacterWidth;
  const double reduction =
      spec.barWidthReduction > 0
          ? std::min<double>(spec.barWidthReduction, std::max(0.0, dotsPerNarrow - 1)) / dotsPerNarrow
          : 0.0;
  for (const BarLayout::Bar& bar : l.bars)
    svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>\n")
               .arg(svgNumber(bar.x + reduction / 2))
               .arg(l.barTop)
               .arg(svgNumber(bar.width - reduction))
               .arg(l.barHeight);
  svg += QStringLiteral("</g>\n");
  if (!l.labels.empty()) {
    svg += QStringLiteral(
               "<g fill=\"#000000\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"%1\" "
               "text-anchor=\"middle\">\n")
               .arg(svgNumber(l.textSize));
    for (const BarLayout::Label& label : l.labels)
      svg += QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>\n")
                 .arg(svgNumber(label.centreX), svgNumber(l.textBaseline), QString(label.ch).toHtmlEscaped());
    svg += QStringLiteral("</g>\n");
  }
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}

int narrowDots(double pointSize, int dpi) {
  const double dots = pointSize * dpi / (72.0 * code39::kCharacterWidth);
  return std::max(1, static_cast<int>(std::lround(dots)));
}

QImage imageAt(int width, int height, int dpi) {
  QImage image(width, height, QImage::Format_Grayscale8);
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  return image;
}

QImage barCodeImage(const BarPictureSpec& spec, int dpi) {
  const BarLayout l = barLayout(spec);
  if (!l.valid) return {};
  // Everything scales with the whole-dot narrow bar, so the picture is the
  // font's own shape at the nearest size a printer can draw exactly.
  const int n = narrowDots(spec.pointSize, dpi);
  QImage image = imageAt(l.width * n, l.height * n, dpi);
  QPainter painter(&image);
  // Whole dots off every bar, never the whole narrow bar.
  const int reduction = std::clamp(spec.barWidthReduction, 0, n - 1);
  for (const BarLayout::Bar& bar : l.bars)
    painter.fillRect(bar.x * n + reduction / 2, l.barTop * n, bar.width * n - reduction, l.barHeight * n, Qt::black);
  if (!l.labels.empty()) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(l.textSize * n))));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font, &image);
    for (const BarLayout::Label& label : l.labels) {
      const QString text(label.ch);
      painter.drawText(QPointF(label.centreX * n - metrics.horizontalAdvance(text) / 2, l.textBaseline * n), text);
    }
  }
  painter.end();
  return image;
}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

}  // namespace output
