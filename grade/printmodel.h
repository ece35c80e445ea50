// What a printer makes of a bar code, for grading before anything is
// printed. A driver rasterises the page in whole dots: each character of a
// font string lands at its own place between dots, since the glyphs stand at
// their design advance and an em is rarely a whole number of dots, and its
// bars become the dots whose centres they cover. The printer then spreads
// its ink (every bar wider by the same amount) and its dots are soft-edged
// (a blur of about one dot). Paper and ink reflect as a label's do.
//
// The model gives a picture for the grader in several sub-dot phases (where
// the symbol starts between dots): the predicted grade is their mean and the
// worst of them.
#pragma once

#include <string>
#include <vector>

#include "grade.h"

namespace grade {

// A bar from left to right (in ems of the font for a glyph, in dots on the
// printed line).
struct Span {
  double left = 0;
  double right = 0;
};
using GlyphBars = std::vector<Span>;

inline constexpr double kPaper = 0.85;        // a white label
inline constexpr double kInk = 0.05;          // thermal or toner black
inline constexpr double kMaxInkSpread = 2.0;  // dots either way

struct Printer {
  int dpi = 300;
  double inkSpread = 0;  // dots added to the width of every bar (negative: thinner)
  double blur = 1.0;     // width of a dot's soft edge at half height, in dots
  int oversample = 0;    // picture pixels per dot; 0: about twelve to the narrow bar, 1 to 4
};

// The bars of one character drawn as a font draws them: its Code 39
// pattern at 16 narrow bars to the em, every bar wider by gain narrow bars
// (the spaces as much narrower). Empty for a character with no pattern.
GlyphBars patternGlyph(char ch, double gain = 0);

// The line as a driver rasterises it: glyph i at origin + i * emDots dots,
// each bar the whole dots whose centres it covers.
std::vector<Span> rasteriseGlyphs(const std::vector<GlyphBars>& glyphs, double emDots, double origin);

// The font string as exact bars in whole dots, X dots to the narrow bar and
// 3 X to the wide (as a picture program or a printer's own bar-code command
// draws it), starting at origin.
std::vector<Span> wholeDotBars(const std::string& fontString, int xDots, double origin);

// The printed line in reflectances, widthDots wide, one row high (the bars
// are the same all the way up), oversample pixels to a dot (at least 1).
Image printLine(const std::vector<Span>& bars, double widthDots, const Printer& printer);

struct Prediction {
  double mean = 0;                    // of the phases' symbol grades
  double worst = 4;                   // the worst phase's
  char letter = 'F';                  // of the mean
  Parameter limit = Parameter::None;  // what limits the worst phase
  SymbolGrade worstGrade;             // the worst phase graded, for its profile
  Image worstImage;                   // and its picture
  double xDots = 0;                   // the nominal narrow bar
  int pixelsPerDot = 1;               // of the picture
};

// The sub-dot phases tried.
inline constexpr int kPhases = 4;

// The font string in glyphs of emDots per em (the character advance), left
// and right quiet zones in narrow bars as the page leaves them.
Prediction predictFont(const std::vector<GlyphBars>& glyphs, double emDots, const Printer& printer,
                       double quietLeft = 15, double quietRight = 17);

// The same string as exact whole-dot bars of the narrow bar nearest emDots / 16.
Prediction predictWholeDots(const std::string& fontString, double emDots, const Printer& printer, double quietLeft = 15,
                            double quietRight = 17);

}  // namespace grade
