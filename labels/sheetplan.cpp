#include "sheetplan.h"

#include <algorithm>
#include <cmath>

#include "patterns.h"

namespace labels {

namespace {

// Narrow bars below the baseline that the HR fonts' text takes.
constexpr int kHrTextRoom = 8;

double dotsOf(double points, int dpi) {
  return points * dpi / kPointsPerInch;
}

int barRows(const SymbolStyle& style) {
  return code39::barHeightOf(style.humanReadable, style.sizeLetter) + (style.humanReadable ? kHrTextRoom : 0);
}

// The text line's size in dots and the room it takes with its gap.
int textPixels(double availableHeight, const SymbolStyle& style) {
  const double points = std::min(kTextPoints, availableHeight / 4);
  return std::max(1, static_cast<int>(std::lround(dotsOf(points, style.dpi))));
}
int textRoom(int pixels, const SymbolStyle& style) {
  // A line of text is about 1.25 of its size, descenders included.
  return static_cast<int>(std::ceil(pixels * 1.25 + dotsOf(kTextGapPoints, style.dpi)));
}

double marginDots(int dpi) {
  return dotsOf(kLabelMarginMm * kPointsPerMm, dpi);
}

}  // namespace

int minNarrowDots(int dpi) {
  // A hair of tolerance, so that a resolution at which the minimum is a
  // whole number of dots is not pushed one dot up by rounding.
  return std::max(1, static_cast<int>(std::ceil(kMinNarrowMm / 25.4 * dpi - 1e-9)));
}

int narrowDotsFor(const Template& t, std::size_t length, const SymbolStyle& style, bool* tooShort) {
  const double margin = marginDots(style.dpi);
  const double width = dotsOf(t.labelWidth, style.dpi) - 2 * margin;
  double height = dotsOf(t.labelHeight, style.dpi) - 2 * margin;
  if (style.withText) height -= textRoom(textPixels(t.labelHeight - 2 * kLabelMarginMm * kPointsPerMm, style), style);
  const double modules = static_cast<double>(length) * code39::kCharacterWidth - 1 + 2 * kQuietZone;
  const int byWidth = width > 0 ? static_cast<int>(std::floor(width / modules + 1e-9)) : 0;
  const int byHeight = height > 0 ? static_cast<int>(std::floor(height / barRows(style) + 1e-9)) : 0;
  const int least = minNarrowDots(style.dpi);
  if (tooShort) *tooShort = byHeight < least;
  const int dots = std::min(byWidth, byHeight);
  return dots >= least ? dots : 0;
}

Placement place(const Rect& label, std::size_t length, int narrowDots, const SymbolStyle& style) {
  Placement p;
  p.label = label;
  p.narrowDots = narrowDots;
  const double centreX = dotsOf(label.x + label.width / 2, style.dpi);
  const double centreY = dotsOf(label.y + label.height / 2, style.dpi);
  const int bars = static_cast<int>(length) * code39::kCharacterWidth - 1;
  p.left = static_cast<int>(std::lround(centreX - bars * narrowDots / 2.0));
  int block = barRows(style) * narrowDots;
  if (style.withText) {
    p.textPixels = textPixels(label.height - 2 * kLabelMarginMm * kPointsPerMm, style);
    block += textRoom(p.textPixels, style);
  }
  const int top = static_cast<int>(std::lround(centreY - block / 2.0));
  p.baseline = top + code39::barHeightOf(style.humanReadable, style.sizeLetter) * narrowDots;
  if (style.withText) {
    const double margin = marginDots(style.dpi);
    p.textTop = top + barRows(style) * narrowDots + static_cast<int>(std::lround(dotsOf(kTextGapPoints, style.dpi)));
    p.textLeft = static_cast<int>(std::lround(dotsOf(label.x, style.dpi) + margin));
    p.textWidth = static_cast<int>(std::lround(dotsOf(label.width, style.dpi) - 2 * margin));
  }
  return p;
}

SheetPlan planSheet(const Template& t, const std::vector<std::size_t>& lengths, const SymbolStyle& style,
                    std::size_t skip) {
  SheetPlan plan;
  const std::vector<Rect> rects = labelRects(t);
  if (rects.empty()) return plan;
  std::size_t slot = skip % rects.size();
  // The fronts refuse a skip of a whole sheet or more; here it only counts
  // within a sheet.
  for (std::size_t row = 0; row < lengths.size(); ++row) {
    if (plan.pages.empty() || slot == rects.size()) {
      if (!plan.pages.empty()) slot = 0;
      plan.pages.emplace_back();
      plan.pages.back().reserve(rects.size());
    }
    const int dots = narrowDotsFor(t, lengths[row], style);
    Placement p = place(rects[slot], lengths[row], dots, style);
    p.row = row;
    plan.pages.back().push_back(p);
    ++slot;
  }
  return plan;
}

std::vector<std::string> errorLines(const std::vector<RowError>& errors, std::size_t count) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < errors.size() && i < count; ++i)
    lines.push_back("line " + std::to_string(errors[i].line) + ": " + errors[i].reason);
  if (errors.size() > count) lines.push_back("... and " + std::to_string(errors.size() - count) + " more");
  return lines;
}

}  // namespace labels
