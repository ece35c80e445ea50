// The sample sheet's predicted grades: for each printer resolution, sample
// size and ink spread, the Stavemark outlines (bars drawn `gain` narrow bars
// wider than nominal) beside exact whole-dot bars of the same X, as the
// printer model rasterises them. Plain C++ over the grader; the figures go
// into docs/fonts.md.
//
//   sheet_grades [GAIN...]   gains in narrow bars (default: 0.125, the fonts')
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "printmodel.h"

namespace {

// The sheet's sizes in whole pixels per em, rounded as the sheet rounds.
double sheetEm(int points, int dpi) {
  return static_cast<double>(std::lround(points * dpi / 72.0));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<double> gains;
  for (int i = 1; i < argc; ++i) gains.push_back(std::atof(argv[i]));
  if (gains.empty()) gains.push_back(0.125);
  // The two strings the font notes measure with.
  const std::vector<std::string> strings{"*ABCD4567*", "*PN10442B*"};
  std::printf("dpi  pt  spread  exact(mean/worst)");
  for (double g : gains) std::printf("  gain %+.4f X", g);
  std::printf("\n");
  for (int dpi : {203, 300, 600}) {
    for (int points = 16; points <= 36; points += 4) {
      for (double spread : {0.0, 0.5}) {
        grade::Printer printer;
        printer.dpi = dpi;
        printer.inkSpread = spread;
        const double em = sheetEm(points, dpi);
        double exactMean = 0, exactWorst = 4;
        std::vector<double> mean(gains.size(), 0), worst(gains.size(), 4);
        for (const std::string& s : strings) {
          const grade::Prediction exact = grade::predictWholeDots(s, em, printer);
          exactMean += exact.mean / strings.size();
          exactWorst = std::min(exactWorst, exact.worst);
          for (size_t g = 0; g < gains.size(); ++g) {
            std::vector<grade::GlyphBars> glyphs;
            for (char c : s) glyphs.push_back(grade::patternGlyph(c, gains[g]));
            const grade::Prediction ours = grade::predictFont(glyphs, em, printer);
            mean[g] += ours.mean / strings.size();
            worst[g] = std::min(worst[g], ours.worst);
          }
        }
        std::printf("%3d  %2d  %+.1f    %.1f / %.1f        ", dpi, points, spread, exactMean, exactWorst);
        for (size_t g = 0; g < gains.size(); ++g) std::printf("  %.1f / %.1f     ", mean[g], worst[g]);
        std::printf("\n");
      }
    }
  }
  return 0;
}
