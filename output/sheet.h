// The printed sample sheet: the publisher's header, notes on reader settings,
// what was encoded, and the bar code at six sizes from 16 to 36 points.
//
// layoutSheet is plain integer arithmetic on the printer's resolutions and
// checkable without a printer; paintSheet and printSheet only draw its result.
#pragma once

#include <QString>
#include <vector>

#include "code39.h"

class QFont;
class QPainter;
class QPrinter;

namespace output {

// Windows' MulDiv: a * b / c with a 64-bit product, rounded to the nearest
// integer with halves away from zero. -1 when c is 0 or the result does not
// fit 32 bits, as the original does.
int MulDiv(int a, int b, int c);

// The publisher's lines of the header, as the build sets them.
struct Publisher {
  QString name;          // "Quarnby Fonts, Inc."
  QString addressLine;   // street, town, state and postal code on one line
  QString phoneFaxLine;  // "Phone: ...    Fax: ..."
  QString webAddress;    // in full, with its scheme
};

// Everything the sheet shows, read from the main window at print time.
struct SheetInput {
  bool checksum = false;                         // "Add checksum?" ticked
  bool fullAscii = false;                        // "Do Full ASCII encoding?" ticked
  char sizeLetter = code39::kDefaultSizeLetter;  // 'A' to 'F'; E and F draw taller bars, so they get more room
  QString data;                                  // the data field as it stands
  QString barFontName;                           // family of the six samples
  QString sampleText;                            // the whole text of the sample box
  Publisher publisher;
};

// The sheet's units, in device pixels.
struct SheetMetrics {
  int e = 0;  // height of a 12-point font
  int d = 0;  // line height
  int u = 0;  // a tenth of an inch across
};

// e = |MulDiv(12, dpiY, 72)|; d = e * 1.2 truncated, formed exactly as
// e * 6 / 5 in integers (the same as the double-precision product, so 600 dpi
// gives 120, not 119); u = |dpiX / 10|.
SheetMetrics sheetMetrics(int logPixelsX, int logPixelsY);

// One text of the sheet: the top-left corner of its text cell at (x, y).
struct SheetText {
  QString text;
  QString family;
  int pointSize = 0;
  int x = 0;
  int y = 0;

  friend bool operator==(const SheetText&, const SheetText&) = default;
};

// The sheet's texts in drawing order.
std::vector<SheetText> layoutSheet(int logPixelsX, int logPixelsY, const SheetInput& input);

// The font a text of the sheet is drawn in on a device whose vertical
// resolution is dpiY: its family at its point size in whole device pixels,
// unhinted and without kerning.
QFont sheetFont(const SheetText& text, int dpiY);
// The same for a family at any size: the printer font of the sheet.
QFont printerFont(const QString& family, double pointSize, int dpiY);

// Draws the texts on any paint device whose vertical resolution is dpiY.
void paintSheet(QPainter& painter, const std::vector<SheetText>& texts, int dpiY);

// One sheet on the printer as it is set up (the origin is the printable
// area's corner unless the caller asked for the full page). The job title is
// empty. Throws platform::Error("Printer selected is not valid") when the job
// cannot start; nothing is printed then.
void printSheet(QPrinter& printer, const SheetInput& input);

}  // namespace output
