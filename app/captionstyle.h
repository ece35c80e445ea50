// The look of the main window's group boxes.
#pragma once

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

}  // namespace app
