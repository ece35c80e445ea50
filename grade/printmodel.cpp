#include "printmodel.h"

#include <algorithm>
#include <cmath>

#include "patterns.h"

namespace grade {
namespace {

constexpr double kNarrowPerEm = code39::kCharacterWidth;
// A blur's width at half height over its standard deviation.
constexpr double kFwhmPerSigma = 2.354820045;

void addSpan(std::vector<Span>& spans, double left, double right) {
  if (right <= left) return;
  if (!spans.empty() && left <= spans.back().right) {
    spans.back().right = std::max(spans.back().right, right);
    return;
  }
  spans.push_back({left, right});
}

const code39::BarPattern* patternFor(char ch) {
  for (const code39::BarPattern& p : code39::kBarPatterns)
    if (p.ch == ch) return &p;
  return nullptr;
}

Prediction predict(double xDots, const Printer& printer, double quietLeft, double quietRight, int characters,
                   const auto& barsAt) {
  Prediction prediction;
  prediction.xDots = xDots;
  // Enough pixels to the narrow bar for the aperture and the edges, and no
  // more: a long bar code at 600 dpi is wide enough as it is.
  Printer fine = printer;
  fine.oversample =
      printer.oversample > 0 ? printer.oversample : std::clamp(static_cast<int>(std::lround(12 / xDots)), 1, 4);
  const int os = fine.oversample;
  prediction.pixelsPerDot = os;
  Options options;
  options.apertureDiameter = 0.8 * xDots * os;
  options.pixelsPerMm = printer.dpi / 25.4 * os;
  double total = 0;
  LineGrade worst;
  for (int phase = 0; phase < kPhases; ++phase) {
    const double origin = quietLeft * xDots + static_cast<double>(phase) / kPhases;
    const double width = origin + (characters * kNarrowPerEm - 1) * xDots + quietRight * xDots;
    Image image = printLine(barsAt(origin), width, fine);
    // The printed line is one row: its one profile stands for all ten.
    LineGrade graded = gradeLine(image, options);
    total += graded.value;
    if (phase == 0 || graded.value < prediction.worst) {
      prediction.worst = graded.value;
      prediction.limit = graded.profile.limit;
      worst = std::move(graded);
      prediction.worstImage = std::move(image);
    }
  }
  prediction.worstGrade = symbolOfLine(std::move(worst));
  prediction.mean = total / kPhases;
  prediction.letter = letterOf(prediction.mean);
  return prediction;
}

}  // namespace

GlyphBars patternGlyph(char ch, double gain) {
  GlyphBars bars;
  const code39::BarPattern* p = patternFor(ch);
  if (!p) return bars;
  double x = 0;
  for (size_t i = 0; i < p->elements.size(); ++i) {
    const double width = p->elements[i] == 'w' ? 3 : 1;
    if (i % 2 == 0) bars.push_back({(x - gain / 2) / kNarrowPerEm, (x + width + gain / 2) / kNarrowPerEm});
    x += width;
  }
  return bars;
}

std::vector<Span> rasteriseGlyphs(const std::vector<GlyphBars>& glyphs, double emDots, double origin) {
  std::vector<Span> dots;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const double base = origin + static_cast<double>(i) * emDots;
    for (const Span& bar : glyphs[i]) {
      // The dots whose centres the outline covers.
      const double first = std::ceil(base + bar.left * emDots - 0.5);
      const double end = std::ceil(base + bar.right * emDots - 0.5);
      addSpan(dots, first, end);
    }
  }
  return dots;
}

std::vector<Span> wholeDotBars(const std::string& fontString, int xDots, double origin) {
  std::vector<Span> dots;
  double x = origin;
  for (char ch : fontString) {
    const code39::BarPattern* p = patternFor(ch);
    if (!p) continue;
    for (size_t i = 0; i < p->elements.size(); ++i) {
      const double width = (p->elements[i] == 'w' ? 3 : 1) * xDots;
      if (i % 2 == 0) addSpan(dots, x, x + width);
      x += width;
    }
    x += xDots;  // the gap between characters
  }
  return dots;
}

Image printLine(const std::vector<Span>& bars, double widthDots, const Printer& printer) {
  const int os = std::max(1, printer.oversample);
  Image image;
  image.width = std::max(1, static_cast<int>(std::ceil(widthDots * os)));
  image.height = 1;
  std::vector<double> cover(static_cast<size_t>(image.width), 0.0);
  for (const Span& bar : bars) {
    // Ink spreads out from both edges of a bar alike.
    const double left = (bar.left - printer.inkSpread / 2) * os;
    const double right = (bar.right + printer.inkSpread / 2) * os;
    if (right <= left) continue;
    const int from = std::max(0, static_cast<int>(std::floor(left)));
    const int to = std::min(image.width, static_cast<int>(std::ceil(right)));
    for (int j = from; j < to; ++j)
      cover[static_cast<size_t>(j)] += std::max(0.0, std::min<double>(j + 1, right) - std::max<double>(j, left));
  }
  for (double& c : cover) c = std::min(1.0, c);
  if (printer.blur > 0) {
    const double sigma = printer.blur / kFwhmPerSigma * os;
    const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<double> kernel(static_cast<size_t>(2 * radius + 1));
    double sum = 0;
    for (int k = -radius; k <= radius; ++k)
      sum += kernel[static_cast<size_t>(k + radius)] = std::exp(-0.5 * k * k / (sigma * sigma));
    std::vector<double> blurred(cover.size(), 0.0);
    const auto blurAt = [&](int j, bool inside) {
      double v = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int at = j + k;
        if (inside || (at >= 0 && at < image.width))
          v += kernel[static_cast<size_t>(k + radius)] * cover[static_cast<size_t>(at)];
      }
      blurred[static_cast<size_t>(j)] = v / sum;
    };
    // Away from the ends the whole kernel falls on the line: no tests.
    const int firstInside = std::min(radius, image.width), endInside = std::max(firstInside, image.width - radius);
    for (int j = 0; j < firstInside; ++j) blurAt(j, false);
    for (int j = firstInside; j < endInside; ++j) blurAt(j, true);
    for (int j = endInside; j < image.width; ++j) blurAt(j, false);
    cover.swap(blurred);
  }
  image.reflectance.resize(cover.size());
  for (size_t j = 0; j < cover.size(); ++j)
    image.reflectance[j] = static_cast<float>(kPaper - (kPaper - kInk) * cover[j]);
  return image;
}

Prediction predictFont(const std::vector<GlyphBars>& glyphs, double emDots, const Printer& printer, double quietLeft,
                       double quietRight) {
  const auto barsAt = [&](double origin) { return rasteriseGlyphs(glyphs, emDots, origin); };
  return predict(emDots / kNarrowPerEm, printer, quietLeft, quietRight, static_cast<int>(glyphs.size()), barsAt);
}

Prediction predictWholeDots(const std::string& fontString, double emDots, const Printer& printer, double quietLeft,
                            double quietRight) {
  const int xDots = std::max(1, static_cast<int>(std::lround(emDots / kNarrowPerEm)));
  const auto barsAt = [&](double origin) { return wholeDotBars(fontString, xDots, std::round(origin)); };
  return predict(xDots, printer, quietLeft, quietRight, static_cast<int>(fontString.size()), barsAt);
}

}  // namespace grade
