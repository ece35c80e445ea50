// Where each bar code goes on a sheet of labels: one label per row of the
// list in reading order, as many pages as it takes, each bar code centred in
// its label and as large as the label allows.
//
// Arithmetic only, in points and printer dots; output/labelsheet.h draws the
// plan with the fonts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "list.h"
#include "patterns.h"
#include "templates.h"

namespace labels {

// The thinnest narrow bar we print: the usual minimum of scanners for a
// bar code on a label.
inline constexpr double kMinNarrowMm = 0.191;
// Blank narrow bars before and after the bars: the encoder's.
inline constexpr int kQuietZone = code39::kQuietZone;
// Kept clear inside each label's edges: printers and die-cut sheets are
// seldom aligned closer than this.
inline constexpr double kLabelMarginMm = 1.5;
// The second line of plain text: its size at most, and the gap above it.
inline constexpr double kTextPoints = 8;
inline constexpr double kTextGapPoints = 2;
// The printer resolution a sheet is laid out for unless told otherwise.
inline constexpr int kDefaultDpi = 600;

// How a bar code is set: the font's type and size letter and the printer.
struct SymbolStyle {
  bool humanReadable = false;
  char sizeLetter = 'D';
  int dpi = kDefaultDpi;
  bool withText = false;  // a second line of plain text under the bar code
};

// One bar code on its label, in printer dots from the page's top-left corner.
struct Placement {
  std::size_t row = 0;  // index into the list's rows
  Rect label;           // the label, in points
  int narrowDots = 0;   // the narrow bar; the font's em is 16 of them
  int left = 0;         // where the font string's first bar starts
  int baseline = 0;     // the font's baseline: the bars' bottom
  // The text line (withText only): its box and size, in dots.
  int textTop = 0;
  int textLeft = 0;
  int textWidth = 0;
  int textPixels = 0;
};

// The narrow bar, in dots, of a font string of length characters on a label
// of the template: the largest whole number of dots that fits the label
// with its margins and quiet zones. 0 when not even the thinnest bar
// (kMinNarrowMm, rounded up to whole dots) fits; tooShort then says that
// the label's height, not the data's length, is what does not fit.
int narrowDotsFor(const Template& t, std::size_t length, const SymbolStyle& style, bool* tooShort = nullptr);

// The smallest narrow bar, in dots, at a resolution.
int minNarrowDots(int dpi);

// Where the bar code of a font string of length characters stands on label.
Placement place(const Rect& label, std::size_t length, int narrowDots, const SymbolStyle& style);

// A whole run: the pages, each a list of placements. Labels before skip on
// the first page stay blank (a sheet already partly used).
struct SheetPlan {
  std::vector<std::vector<Placement>> pages;
};

// The plan for font strings of the given lengths, one per row; every length
// must fit (narrowDotsFor not 0).
SheetPlan planSheet(const Template& t, const std::vector<std::size_t>& lengths, const SymbolStyle& style,
                    std::size_t skip);

// The first count errors as lines of a report ("line 4: ..."), and a last
// line "... and N more" when there are more.
std::vector<std::string> errorLines(const std::vector<RowError>& errors, std::size_t count = 10);

}  // namespace labels
