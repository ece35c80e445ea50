// The look of the main window's group boxes.
#pragma once

#include <QPainterPath>
#include <QProxyStyle>

namespace app {

// A group box whose caption sits on its frame line, 6 pixels in from the
// left, the frame a thin rounded line. A proxy style rather than a style
// sheet: a sheet is parsed and matched for every widget it reaches, at every
// start.
class CaptionOnFrameStyle : public QProxyStyle {
 public:
  static constexpr int kFrameTop = 6;  // from the box's top to the frame line
  static constexpr int kCaptionLeft = 6;
  static constexpr int kCaptionRoom = 3;  // beyond the caption's text
  static constexpr int kRadius = 2;

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

// The arc QPainter::drawArc draws on box from `from` degrees (a multiple of
// 45) through `span` (45 or -45): one cubic Bezier curve, half of the
// quarter ellipse's. The frames' corners are made with it rather than by
// drawArc, which finds an arc's ends with sines, cosines and arc tangents:
// the start-up would page in the mathematics library's tables for eight
// tiny corners.
QPainterPath eighthArc(const QRectF& box, int from, int span);

}  // namespace app
