// The sample sheet's predicted grades: for each printer resolution, sample
// size and ink spread, bar-code outlines beside exact whole-dot bars of the
// same X, as the printer model rasterises them. Plain C++ over the grader;
// the figures go into docs/fonts.md.
//
//   sheet_grades [--all-sizes] [*FONTSTRING*...] [RATIO:GAIN...]
//
// Each RATIO:GAIN is a set of outlines to try: the wide elements RATIO
// narrow ones wide, every bar GAIN narrow bars wider than its element (the
// spaces as much narrower), 16 narrow bars to the character as the fonts
// draw them (the gap after the character takes what the wide elements leave).
// The default is the fonts' own (make_barfonts.py). A last line sums each
// set up over every case: the mean, the worst phase, and how many cases
// grade below exact bars. --all-sizes takes every whole size from 8 to
// 72 points instead of the sheet's six; font strings (with their stars)
// take the place of the two the font notes measure with.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "patterns.h"
#include "printmodel.h"

namespace {

// The fonts' outlines (make_barfonts.py): wide elements of 359 units to a
// narrow one of 128, every bar 8 units narrower; in the characters whose
// bars are all narrow ($ / + %), wide spaces of 3 X and bars 1/8 X wider.
constexpr double kFontRatio = 359.0 / 128;
constexpr double kFontGain = -1.0 / 16;
constexpr double kNarrowBarsRatio = 3;
constexpr double kNarrowBarsGain = 1.0 / 8;

struct Outlines {
  double ratio = kFontRatio;
  double gain = kFontGain;
};

// The sheet's sizes in whole pixels per em, rounded as the sheet rounds.
double sheetEm(int points, int dpi) {
  return static_cast<double>(std::lround(points * dpi / 72.0));
}

grade::GlyphBars glyphOf(char ch, const Outlines& o) {
  grade::GlyphBars bars;
  for (const code39::BarPattern& p : code39::kBarPatterns) {
    if (p.ch != ch) continue;
    bool wideBar = false;
    for (size_t i = 0; i < p.elements.size(); i += 2) wideBar = wideBar || p.elements[i] == 'w';
    const double ratio = wideBar ? o.ratio : kNarrowBarsRatio;
    const double gain = wideBar ? o.gain : kNarrowBarsGain;
    double x = 0;
    for (size_t i = 0; i < p.elements.size(); ++i) {
      const double width = p.elements[i] == 'w' ? ratio : 1;
      if (i % 2 == 0) bars.push_back({(x - gain / 2) / 16, (x + width + gain / 2) / 16});
      x += width;
    }
  }
  return bars;
}

struct Cell {
  double mean = 0;
  double worst = 4;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<Outlines> sets;
  std::vector<int> sizes{16, 20, 24, 28, 32, 36};
  std::vector<std::string> strings;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '*') {
      strings.push_back(argv[i]);
      continue;
    }
    if (std::strcmp(argv[i], "--all-sizes") == 0) {
      sizes.clear();
      for (int pt = 8; pt <= 72; ++pt) sizes.push_back(pt);
      continue;
    }
    Outlines o;
    const char* colon = std::strchr(argv[i], ':');
    o.ratio = std::atof(argv[i]);
    o.gain = colon ? std::atof(colon + 1) : 0;
    sets.push_back(o);
  }
  if (sets.empty()) sets.push_back({});
  // The two strings the font notes measure with.
  if (strings.empty()) strings = {"*ABCD4567*", "*PN10442B*"};
  std::printf("dpi  pt  spread  exact      ");
  for (const Outlines& o : sets) std::printf("  %.2f:%+.3f", o.ratio, o.gain);
  std::printf("\n");
  std::vector<double> total(sets.size(), 0), lowest(sets.size(), 4);
  std::vector<int> below(sets.size(), 0);
  int cases = 0;
  for (int dpi : {203, 300, 600}) {
    for (int points : sizes) {
      for (double spread : {0.0, 0.25, 0.5}) {
        grade::Printer printer;
        printer.dpi = dpi;
        printer.inkSpread = spread;
        const double em = sheetEm(points, dpi);
        Cell exact;
        std::vector<Cell> ours(sets.size());
        for (const std::string& s : strings) {
          const grade::Prediction e = grade::predictWholeDots(s, em, printer);
          exact.mean += e.mean / strings.size();
          exact.worst = std::min(exact.worst, e.worst);
          for (size_t k = 0; k < sets.size(); ++k) {
            std::vector<grade::GlyphBars> glyphs;
            for (char c : s) glyphs.push_back(glyphOf(c, sets[k]));
            const grade::Prediction p = grade::predictFont(glyphs, em, printer);
            ours[k].mean += p.mean / strings.size();
            ours[k].worst = std::min(ours[k].worst, p.worst);
          }
        }
        ++cases;
        std::printf("%3d  %2d  %+.2f   %.1f / %.1f", dpi, points, spread, exact.mean, exact.worst);
        for (size_t k = 0; k < sets.size(); ++k) {
          std::printf("    %.1f / %.1f", ours[k].mean, ours[k].worst);
          total[k] += ours[k].mean;
          lowest[k] = std::min(lowest[k], ours[k].worst);
          // Graded as a verifier reports it, to one decimal.
          if (std::round(ours[k].mean * 10) < std::round(exact.mean * 10) ||
              std::round(ours[k].worst * 10) < std::round(exact.worst * 10))
            ++below[k];
        }
        std::printf("\n");
      }
    }
  }
  std::printf("all %d cases:      ", cases);
  for (size_t k = 0; k < sets.size(); ++k) std::printf("  %.3f/%.1f/%d", total[k] / cases, lowest[k], below[k]);
  std::printf("   (mean / worst phase / cases below exact)\n");
  return 0;
}
