// A font string drawn as a bar code without the fonts: as an SVG picture at
// its true size, and as a PNG image in whole printer dots. Both follow the
// Stavemark fonts' geometry: a narrow bar is 1/16 em, a wide one three
// narrow, one narrow gap after each character, the bars as tall as the size
// letter makes them, and for the HR types the characters as text below.
//
// The geometry is computed first (barLayout); the two writers only draw it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

#include "code39.h"
#include "patterns.h"

namespace output {

// What to draw: the font string ("*", encoded data, "*") and the font it
// would be set in.
struct BarPictureSpec {
  QString fontString;
  bool humanReadable = false;
  char sizeLetter = code39::kDefaultSizeLetter;  // 'A'..'F'
  double pointSize = code39::kDefaultPointSize;
};

// The resolution of the picture files: the clipboard's PNG, the window's
// "Save picture..." and zebrin-encode --png unless told otherwise.
inline constexpr int kPictureDpi = 300;

// Narrow bars left blank before and after the bars: the quiet zone that
// scanners need.
inline constexpr int kQuietZone = code39::kQuietZone;

// The picture in units of the narrow bar, from its top-left corner.
struct BarLayout {
  struct Bar {
    int x;
    int width;
  };
  struct Label {
    double centreX;
    QChar ch;
  };
  int width = 0;   // quiet zone, bars, quiet zone
  int height = 0;  // margin, bars, text (HR), margin
  int barTop = 0;
  int barHeight = 0;
  std::vector<Bar> bars;
  std::vector<Label> labels;  // HR only: each character under its bars
  double textBaseline = 0;
  double textSize = 0;
  bool valid = false;  // false when a character has no bar pattern
};

BarLayout barLayout(const BarPictureSpec& spec);

// True when every character of the font string has a bar pattern.
bool canDraw(const QString& fontString);

// The picture as SVG: drawn in narrow-bar units, its width and height in
// points, so 1/16 em of the point size is one narrow bar exactly.
QByteArray barCodeSvg(const BarPictureSpec& spec);

// Dots per narrow bar at a resolution: the nearest whole number to the
// point size's narrow bar, at least 1.
int narrowDots(double pointSize, int dpi);

// The picture in whole dots for a printer of dpi dots per inch: every bar
// and space a multiple of narrowDots, white background, the resolution set.
// Needs a QGuiApplication for the HR text.
QImage barCodeImage(const BarPictureSpec& spec, int dpi);

// The image as PNG bytes (with its resolution in the pHYs chunk).
QByteArray pngBytes(const QImage& image);

}  // namespace output
