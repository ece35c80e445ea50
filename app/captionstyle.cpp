#include "captionstyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <array>
#include <tuple>

namespace app {

QPainterPath eighthArc(const QRectF& box, int from, int span) {
  // The circle's first eighth, 0 to 45 degrees with y upwards: the first
  // half of the quarter circle whose control points lie kappa along its
  // tangents (the curve passes through the circle at 45 degrees).
  constexpr qreal k = 0.5522847498307933984;  // 4 (sqrt(2) - 1) / 3
  constexpr qreal m = (4 + 3 * k) / 8;
  std::array<QPointF, 4> p = {QPointF(1, 0), QPointF(1, k / 2), QPointF((3 + k) / 4, (1 + 2 * k) / 4), QPointF(m, m)};
  const int low = span > 0 ? from : from + span;
  const int octant = (low / 45 % 8 + 8) % 8;
  for (QPointF& point : p) {
    // An odd eighth is an even one mirrored in the 45 degree line; then
    // whole quarter turns.
    if (octant % 2) point = QPointF(point.y(), point.x());
    for (int turn = 0; turn < octant / 2; ++turn) point = QPointF(-point.y(), point.x());
  }
  // From the lower angle to the higher, then the way the span runs.
  if (octant % 2) std::reverse(p.begin(), p.end());
  if (span < 0) std::reverse(p.begin(), p.end());
  const QPointF centre = box.center();
  const auto onBox = [&](const QPointF& point) {
    return QPointF(centre.x() + box.width() / 2 * point.x(), centre.y() - box.height() / 2 * point.y());
  };
  QPainterPath arc(onBox(p[0]));
  arc.cubicTo(onBox(p[1]), onBox(p[2]), onBox(p[3]));
  return arc;
}

namespace {

// A one-pixel line: straight edges on whole pixels, each corner two
// smoothed eighth-circles, one begun by each edge that meets there.
void drawRoundedFrame(QPainter* painter, const QRect& rect, const QColor& colour) {
  const qreal x = rect.x(), y = rect.y(), right = x + rect.width(), bottom = y + rect.height();
  constexpr qreal r = CaptionOnFrameStyle::kRadius, d = 2 * r - 1;  // d: the corner circle's box, on pixel centres
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillRect(QRectF(x + r, y, right - x - 2 * r, 1), colour);
  painter->fillRect(QRectF(x + r, bottom - 1, right - x - 2 * r, 1), colour);
  painter->fillRect(QRectF(x, y + r, 1, bottom - y - 2 * r), colour);
  painter->fillRect(QRectF(right - 1, y + r, 1, bottom - y - 2 * r), colour);
  QPen pen(colour, 1);
  pen.setCapStyle(Qt::SquareCap);
  const QRectF topLeft(x + 0.5, y + 0.5, d, d), topRight(right - 2 * r + 0.5, y + 0.5, d, d);
  const QRectF bottomLeft(x + 0.5, bottom - 2 * r + 0.5, d, d),
      bottomRight(right - 2 * r + 0.5, bottom - 2 * r + 0.5, d, d);
  // Each eighth stroked on its own, as drawArc would: where two meet, both
  // lay their ink.
  for (const auto& [box, start, span] : {std::tuple{topLeft, 135, -45},
                                         {topLeft, 135, 45},
                                         {topRight, 45, 45},
                                         {topRight, 45, -45},
                                         {bottomLeft, 225, -45},
                                         {bottomLeft, 225, 45},
                                         {bottomRight, 315, 45},
                                         {bottomRight, 315, -45}})
    painter->strokePath(eighthArc(box, start, span), pen);
}

}  // namespace

QRect CaptionOnFrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                          const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box) return QProxyStyle::subControlRect(control, option, part, widget);
  const QRect r = box->rect;
  switch (part) {
    case SC_GroupBoxFrame:
      return r.adjusted(0, kFrameTop, 0, 0);
    case SC_GroupBoxContents:
      return r.adjusted(1, kFrameTop + 1, -1, -1);
    case SC_GroupBoxLabel: {
      // The caption's room is a little wider than its text, the text
      // centred in it, so the frame line keeps clear of the letters.
      const int width = box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width() + kCaptionRoom;
      return {r.left() + kCaptionLeft, r.top(), width, box->fontMetrics.height()};
    }
    default:
      return {};
  }
}

void CaptionOnFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box) return QProxyStyle::drawComplexControl(control, option, painter, widget);
  const QRect frame = subControlRect(control, box, SC_GroupBoxFrame, widget);
  const QRect caption = subControlRect(control, box, SC_GroupBoxLabel, widget);
  painter->save();
  // The frame line stops either side of the caption.
  painter->setClipRegion(QRegion(box->rect).subtracted(caption));
  drawRoundedFrame(painter, frame, box->palette.color(QPalette::Mid));
  painter->restore();
  drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette, box->state & State_Enabled,
               box->text, QPalette::WindowText);
}

}  // namespace app
