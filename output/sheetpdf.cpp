#include "sheetpdf.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace output {

namespace {

// Far larger than any line, so a text is never wrapped or clipped by its box.
constexpr qreal kRoom = 1e6;

// The bars of a text as the font draws it from (0, 0), the top-left corner
// of its cell: each bar's outline box, in device pixels. The readable text
// of the HR types lies below the baseline; the bars stand on it.
struct DrawnBars {
  std::vector<QRectF> bars;
  qreal baseline = 0;
};

DrawnBars barsOf(const QString& text, const QFont& font, QPaintDevice* device) {
  DrawnBars drawn;
  QTextLayout layout(text, font, device);
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) return drawn;
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  drawn.baseline = line.ascent();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const qreal onBaseline = raw.pixelSize() / 100.0;
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      for (const QPolygonF& contour : raw.pathForGlyph(glyphs[i]).toSubpathPolygons()) {
        const QRectF box = contour.boundingRect();
        // Above the baseline (y grows downwards): a bar.
        if (box.bottom() > onBaseline || box.width() <= 0 || box.height() <= 0) continue;
        drawn.bars.push_back(box.translated(positions[i]));
      }
    }
  }
  return drawn;
}

}  // namespace

void paintReducedSample(QPainter& painter, const SheetText& sample, int dpiY, int reduction) {
  const QFont font = sheetFont(sample, dpiY);
  const DrawnBars drawn = barsOf(sample.text, font, painter.device());
  // Whole dots, and the thinnest bar keeps one at least, so no bar disappears.
  qreal thinnest = std::numeric_limits<qreal>::max();
  for (const QRectF& bar : drawn.bars) thinnest = std::min(thinnest, bar.width());
  const qreal cut =
      drawn.bars.empty() ? 0 : std::clamp<qreal>(reduction, 0, std::max<qreal>(0, std::floor(thinnest - 1)));

  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  QPainterPath bars;
  for (const QRectF& bar : drawn.bars)
    bars.addRect(bar.adjusted(cut / 2, 0, -cut / 2, 0).translated(sample.x, sample.y));
  painter.drawPath(bars);
  // The font's own text below the bars: the HR types' characters, and for
  // every type the characters a reader of the file finds and copies.
  painter.setClipRect(QRectF(sample.x - kRoom / 2, sample.y + drawn.baseline, kRoom, kRoom));
  painter.setPen(Qt::black);
  painter.setFont(font);
  painter.drawText(QRectF(sample.x, sample.y, kRoom, kRoom), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                   sample.text);
  painter.restore();
}

QByteArray sheetPdf(const SheetInput& input, int dpi, const QString& creator, int barWidthReduction) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // Drawn into memory first: a PDF writer says no more than that it failed,
    // and a file half written must not replace a good one.
    QPdfWriter pdf(&buffer);
    pdf.setCreator(creator);
    pdf.setTitle(QString());  // as the print job's title
    pdf.setResolution(dpi);
    pdf.setPageLayout(QPageLayout(
        QPageSize(QPageSize::Letter), QPageLayout::Portrait,
        QMarginsF(kSheetMarginPoints, kSheetMarginPoints, kSheetMarginPoints, kSheetMarginPoints), QPageLayout::Point));
    // The same layout and drawing as printSheet, on the page's printable area.
    const std::vector<SheetText> texts = layoutSheet(pdf.logicalDpiX(), pdf.logicalDpiY(), input);
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    if (barWidthReduction <= 0) {
      paintSheet(painter, texts, pdf.logicalDpiY());
    } else {
      // The samples are the texts in the bar-code family; the rest stays text.
      for (const SheetText& t : texts) {
        if (t.family == input.barFontName)
          paintReducedSample(painter, t, pdf.logicalDpiY(), barWidthReduction);
        else
          paintSheet(painter, {t}, pdf.logicalDpiY());
      }
    }
    if (!painter.end()) return {};
  }
  return bytes;
}

}  // namespace output
