#include "grade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "patterns.h"

namespace grade {
namespace {

// The grade bands of the parameters graded in steps (the symbol contrast,
// modulation and defects, decodability); from A down, each the least value
// (for defects the most) of its grade.
constexpr double kContrastBands[4] = {0.70, 0.55, 0.40, 0.20};
constexpr double kModulationBands[4] = {0.70, 0.60, 0.50, 0.40};
constexpr double kDefectBands[4] = {0.15, 0.20, 0.25, 0.30};
constexpr double kDecodabilityBands[4] = {0.62, 0.50, 0.37, 0.25};
constexpr double kMinEdgeContrast = 0.15;
constexpr double kMinQuietZone = 10;
constexpr double kQuietSlack = 0.05;  // edges found between samples: a hair under ten is ten
constexpr double kMinRatio = 2.0, kMaxRatio = 3.0;
// Inter-character gaps: up to 5.3 X for X under 0.287 mm, above that 3 X or
// 1.32 mm, whichever is more.
constexpr double kSmallXmm = 0.287, kSmallGap = 5.3, kLargeGap = 3.0, kLargeGapMm = 1.32;

int atLeast(double value, const double (&bands)[4]) {
  for (int i = 0; i < 4; ++i)
    if (value >= bands[i] - 1e-9) return 4 - i;
  return 0;
}

int atMost(double value, const double (&bands)[4]) {
  for (int i = 0; i < 4; ++i)
    if (value <= bands[i] + 1e-9) return 4 - i;
  return 0;
}

// The integral of a row of pixels from a to b (in pixels from its left
// edge), each pixel a constant; beyond the row its end pixels go on.
class RowIntegral {
 public:
  RowIntegral(const Image& image, int y)
      : width_(image.width),
        row_(image.reflectance.data() + static_cast<size_t>(y) * image.width),
        sums_(static_cast<size_t>(image.width) + 1, 0.0) {
    for (int x = 0; x < width_; ++x) sums_[x + 1] = sums_[x] + row_[x];
  }
  double operator()(double a, double b) const { return upTo(b) - upTo(a); }
  // For 0 < t < the width, the integral up to t is sums()[i] + (t - i) *
  // pixels()[i], i the whole part of t.
  const double* sums() const { return sums_.data(); }
  const float* pixels() const { return row_; }

 private:
  double upTo(double t) const {
    if (t <= 0) return t * row_[0];
    if (t >= width_) return sums_[width_] + (t - width_) * row_[width_ - 1];
    const int i = static_cast<int>(t);
    return sums_[i] + (t - i) * row_[i];
  }
  int width_;
  const float* row_;
  std::vector<double> sums_;
};

struct Run {
  size_t begin = 0, end = 0;  // samples [begin, end)
  bool bar = false;
  double extreme = 0;  // the lowest reflectance of a bar, the highest of a space
  size_t at = 0;       // where the extreme is
};

std::vector<Run> runsOf(const std::vector<double>& p, double threshold) {
  std::vector<Run> runs;
  for (size_t i = 0; i < p.size(); ++i) {
    const bool bar = p[i] < threshold;
    if (runs.empty() || runs.back().bar != bar) runs.push_back({i, i, bar, p[i], i});
    Run& run = runs.back();
    run.end = i + 1;
    if (bar ? p[i] < run.extreme : p[i] > run.extreme) {
      run.extreme = p[i];
      run.at = i;
    }
  }
  return runs;
}

// Where the profile crosses the midpoint of two neighbouring elements'
// reflectances, between their extremes: the edge between them.
double edgeBetween(const std::vector<double>& p, const Run& a, const Run& b) {
  const double mid = (a.extreme + b.extreme) / 2;
  for (size_t i = a.at; i < b.at; ++i) {
    const double d0 = p[i] - mid, d1 = p[i + 1] - mid;
    if (d0 == 0) return static_cast<double>(i) + 0.5;
    if ((d0 > 0) != (d1 > 0) || d1 == 0) return static_cast<double>(i) + 0.5 + d0 / (p[i] - p[i + 1]);
  }
  return static_cast<double>(b.begin);
}

// The highest peak less the lowest valley inside an element, where a valley
// (of a space; a peak of a bar) has higher ground on both sides. Zero for an
// element that only rises and falls once.
// Room for nonUniformity's work, kept from element to element.
struct Scratch {
  std::vector<double> s, left, right;
};

double nonUniformity(const std::vector<double>& p, double from, double to, bool bar, Scratch& scratch) {
  const size_t a = static_cast<size_t>(std::max(0.0, std::ceil(from - 0.5)));
  const size_t b = std::min(p.size(), static_cast<size_t>(std::max(0.0, std::floor(to - 0.5))) + 1);
  if (b <= a + 2) return 0;
  std::vector<double>& s = scratch.s;
  s.assign(p.begin() + static_cast<std::ptrdiff_t>(a), p.begin() + static_cast<std::ptrdiff_t>(b));
  if (bar)
    for (double& v : s) v = -v;
  std::vector<double>& left = scratch.left;
  std::vector<double>& right = scratch.right;
  left.resize(s.size());
  right.resize(s.size());
  std::partial_sum(s.begin(), s.end(), left.begin(), [](double x, double y) { return std::max(x, y); });
  std::partial_sum(s.rbegin(), s.rend(), right.rbegin(), [](double x, double y) { return std::max(x, y); });
  double valley = 0;
  bool found = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::min(left[i], right[i]) - s[i] > 1e-9 && (!found || s[i] < valley)) {
      valley = s[i];
      found = true;
    }
  }
  return found ? *std::max_element(s.begin(), s.end()) - valley : 0;
}

const code39::BarPattern* patternOf(const std::string& elements) {
  for (const code39::BarPattern& p : code39::kBarPatterns)
    if (p.elements == elements) return &p;
  return nullptr;
}

void fail(ProfileGrade& g, DecodeFailure why, int character, double value = 0) {
  if (g.failure != DecodeFailure::None) return;  // the first reason stands
  g.failure = why;
  g.failedCharacter = character;
  g.failedValue = value;
}

// The reference decode: the elements between the quiet zones, nine to a
// character and a gap between characters; each character's three widest
// elements are its wide ones. Fills the decode's measures in g.
void decode(ProfileGrade& g, const std::vector<double>& widths, const std::vector<bool>& isBar,
            const Options& options) {
  // widths[0] and widths.back() are the quiet zones.
  const size_t elements = widths.size() - 2;
  const size_t characters = (elements + 1) / 10;
  double sum[2][2] = {{0, 0}, {0, 0}};  // [wide][bar]
  int count[2][2] = {{0, 0}, {0, 0}};
  double decodability = 1;
  std::vector<double> ratios;
  std::string text;
  for (size_t k = 0; k < characters; ++k) {
    const size_t first = 1 + 10 * k;
    if (first + 9 > widths.size() - 1) break;
    std::vector<double> w(widths.begin() + static_cast<std::ptrdiff_t>(first),
                          widths.begin() + static_cast<std::ptrdiff_t>(first + 9));
    std::vector<double> sorted = w;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    if (sorted[2] <= sorted[3]) return fail(g, DecodeFailure::Pattern, static_cast<int>(k));
    const double split = (sorted[2] + sorted[3]) / 2;
    std::string pattern;
    double narrowSum = 0, wideSum = 0, narrowMax = 0, wideMin = sorted[2];
    for (size_t i = 0; i < 9; ++i) {
      const bool wide = w[i] > split;
      pattern += wide ? 'w' : 'n';
      (wide ? wideSum : narrowSum) += w[i];
      if (!wide) narrowMax = std::max(narrowMax, w[i]);
      sum[wide][isBar[first + i]] += w[i];
      ++count[wide][isBar[first + i]];
    }
    const code39::BarPattern* found = patternOf(pattern);
    if (!found) return fail(g, DecodeFailure::Pattern, static_cast<int>(k));
    text += found->ch;
    // The margin of the character's widths: how far its widest narrow and
    // narrowest wide element stay from the threshold halfway between its
    // mean narrow and mean wide element, as a share of the ideal distance.
    const double narrow = narrowSum / 6, wide = wideSum / 3, rt = (narrow + wide) / 2;
    decodability = std::min({decodability, (rt - narrowMax) / (rt - narrow), (wideMin - rt) / (wide - rt)});
    ratios.push_back(wide / narrow);
  }
  if (elements % 10 != 9 && elements >= 9) {
    // Bars that run off the picture (a window that cuts the bar code) leave
    // no quiet zone after them: say that rather than count the elements.
    std::vector<double> start(widths.begin() + 1, widths.begin() + 10);
    std::sort(start.begin(), start.end());
    const double narrow = std::accumulate(start.begin(), start.begin() + 6, 0.0) / 6;
    if (widths.back() / narrow < kMinQuietZone - kQuietSlack)
      return fail(g, DecodeFailure::QuietZone, static_cast<int>(characters), widths.back() / narrow);
  }
  if (elements % 10 != 9 || characters == 0) {
    // Name the first character whose elements do not add up to the start
    // character's width: there a bar or space was lost or split.
    const auto widthOf = [&](size_t k) {
      double s = 0;
      for (size_t i = 1 + 10 * k; i < std::min(widths.size() - 1, 1 + 10 * k + 9); ++i) s += widths[i];
      return s;
    };
    const double start = widthOf(0), tolerance = start / (6 + 3 * 3);
    size_t k = 1;
    while (k < characters && std::abs(widthOf(k) - start) <= tolerance) ++k;
    return fail(g, DecodeFailure::ElementCount, static_cast<int>(std::min(k, elements / 10)));
  }

  // Bars and spaces together: a printer's ink spread widens the one as it
  // narrows the other, and the symbol's ratio is the design's.
  const auto mean = [&](int wide) {
    const int n = count[wide][0] + count[wide][1];
    if (count[wide][0] == 0 || count[wide][1] == 0) return (sum[wide][0] + sum[wide][1]) / n;
    return (sum[wide][0] / count[wide][0] + sum[wide][1] / count[wide][1]) / 2;
  };
  g.narrow = mean(0);
  g.ratio = mean(1) / g.narrow;
  g.decodability = std::max(0.0, decodability);
  g.quietLeft = widths.front() / g.narrow;
  g.quietRight = widths.back() / g.narrow;

  if (text.front() != '*' || text.back() != '*' || text.size() < 2)
    return fail(g, DecodeFailure::StartStop, text.front() != '*' ? 0 : static_cast<int>(text.size()) - 1);
  if (const size_t star = text.find('*', 1); star != text.size() - 1)
    return fail(g, DecodeFailure::StartStop, static_cast<int>(star));
  // The ratio as a verifier reports it, to one decimal.
  const double reported = std::round(g.ratio * 10) / 10;
  if (reported > kMaxRatio || reported < kMinRatio) {
    // Name the character furthest from the allowed ratios.
    size_t worst = 0;
    const auto off = [](double r) { return std::max(r - kMaxRatio, kMinRatio - r); };
    for (size_t k = 1; k < ratios.size(); ++k)
      if (off(ratios[k]) > off(ratios[worst])) worst = k;
    return fail(g, DecodeFailure::Ratio, static_cast<int>(worst), g.ratio);
  }
  const double xMm = options.pixelsPerMm > 0 ? g.narrow / options.pixelsPerMm : 0;
  const double maxGap =
      options.pixelsPerMm > 0 && xMm >= kSmallXmm ? std::max(kLargeGap, kLargeGapMm / xMm) : kSmallGap;
  for (size_t k = 0; k + 1 < characters; ++k) {
    const double gap = widths[1 + 10 * k + 9] / g.narrow;
    if (gap > maxGap + 1e-9) return fail(g, DecodeFailure::InterCharacterGap, static_cast<int>(k), gap);
  }
  if (g.quietLeft < kMinQuietZone - kQuietSlack) return fail(g, DecodeFailure::QuietZone, 0, g.quietLeft);
  if (g.quietRight < kMinQuietZone - kQuietSlack)
    return fail(g, DecodeFailure::QuietZone, static_cast<int>(characters) - 1, g.quietRight);
  g.decodes = true;
  g.text = text.substr(1, text.size() - 2);
}

}  // namespace

std::vector<double> scanProfile(const Image& image, double y, double diameter) {
  std::vector<double> profile(static_cast<size_t>(image.width), 1.0);
  if (image.width == 0 || image.height == 0) return profile;
  const double r = std::max(diameter, 1e-6) / 2;
  // The rows whose centres lie inside the circle, each with its half chord;
  // a circle narrower than a row still reads the row it stands on.
  struct Chord {
    int row;
    double half;
  };
  std::vector<Chord> chords;
  for (int j = static_cast<int>(std::floor(y - r)); j <= static_cast<int>(std::ceil(y + r)); ++j) {
    const double dy = j + 0.5 - y;
    if (std::abs(dy) <= r) chords.push_back({std::clamp(j, 0, image.height - 1), std::sqrt(r * r - dy * dy)});
  }
  if (chords.empty()) chords.push_back({std::clamp(static_cast<int>(std::floor(y)), 0, image.height - 1), r});
  // Rows outside the picture repeat its edge rows: the same row may come
  // more than once, and is summed once.
  std::vector<int> rows;
  for (const Chord& c : chords)
    if (std::find(rows.begin(), rows.end(), c.row) == rows.end()) rows.push_back(c.row);
  std::vector<RowIntegral> integrals;
  integrals.reserve(rows.size());
  for (int row : rows) integrals.emplace_back(image, row);
  // The chords above and below the centre line have the same half chord,
  // and when both read the same row (a picture one row high, or its edge
  // row repeated) they give the same integral: work out each distinct one
  // once per column, then add them up in the chords' order.
  struct Distinct {
    const RowIntegral* integral;
    double half;
  };
  std::vector<Distinct> distinct;
  std::vector<size_t> use;  // for each chord, its distinct integral
  for (const Chord& c : chords) {
    const RowIntegral* integral =
        &integrals[static_cast<size_t>(std::find(rows.begin(), rows.end(), c.row) - rows.begin())];
    size_t k = 0;
    while (k < distinct.size() && (distinct[k].integral != integral || distinct[k].half != c.half)) ++k;
    if (k == distinct.size()) distinct.push_back({integral, c.half});
    use.push_back(k);
  }
  double weight = 0;
  for (const Chord& c : chords) weight += 2 * c.half;
  double widest = 0;
  for (const Distinct& d : distinct) widest = std::max(widest, d.half);
  // Flat arrays for the columns away from the ends, where every chord lies
  // inside its row: the integral's sums and pixels read directly.
  const size_t n = distinct.size();
  std::vector<const double*> sums(n);
  std::vector<const float*> pixels(n);
  std::vector<double> halves(n);
  for (size_t k = 0; k < n; ++k) {
    sums[k] = distinct[k].integral->sums();
    pixels[k] = distinct[k].integral->pixels();
    halves[k] = distinct[k].half;
  }
  std::vector<double> value(n);
  for (int x = 0; x < image.width; ++x) {
    const double cx = x + 0.5;
    if (cx - widest > 0 && cx + widest < image.width) {
      for (size_t k = 0; k < n; ++k) {
        const double a = cx - halves[k], b = cx + halves[k];
        const int i = static_cast<int>(a), j = static_cast<int>(b);
        value[k] = (sums[k][j] + (b - j) * pixels[k][j]) - (sums[k][i] + (a - i) * pixels[k][i]);
      }
    } else {
      for (size_t k = 0; k < n; ++k) value[k] = (*distinct[k].integral)(cx - distinct[k].half, cx + distinct[k].half);
    }
    double total = 0;
    for (const size_t k : use) total += value[k];
    profile[static_cast<size_t>(x)] = total / weight;
  }
  return profile;
}

ProfileGrade gradeProfile(const std::vector<double>& p, const Options& options) {
  ProfileGrade g;
  if (p.empty()) {
    fail(g, DecodeFailure::NoSymbol, -1);
  } else {
    g.rmax = *std::max_element(p.begin(), p.end());
    g.rmin = *std::min_element(p.begin(), p.end());
  }
  g.symbolContrast = g.rmax - g.rmin;
  g.threshold = g.rmin + g.symbolContrast / 2;

  const std::vector<Run> runs = g.symbolContrast > 0 ? runsOf(p, g.threshold) : std::vector<Run>{};
  if (runs.size() < 3) {
    fail(g, DecodeFailure::NoSymbol, -1);
  } else {
    std::vector<double> edges;
    for (size_t k = 0; k + 1 < runs.size(); ++k) edges.push_back(edgeBetween(p, runs[k], runs[k + 1]));
    g.edges = edges;
    g.ecMin = 1;
    for (size_t k = 0; k + 1 < runs.size(); ++k)
      g.ecMin = std::min(g.ecMin, std::abs(runs[k].extreme - runs[k + 1].extreme));
    std::vector<double> widths;
    std::vector<bool> isBar;
    Scratch scratch;
    for (size_t k = 0; k < runs.size(); ++k) {
      const double from = k == 0 ? 0.0 : edges[k - 1];
      const double to = k + 1 == runs.size() ? static_cast<double>(p.size()) : edges[k];
      widths.push_back(to - from);
      isBar.push_back(runs[k].bar);
      g.ernMax = std::max(g.ernMax, nonUniformity(p, from, to, runs[k].bar, scratch));
    }
    if (runs.front().bar || runs.back().bar)
      fail(g, DecodeFailure::QuietZone, runs.front().bar ? 0 : -1, 0);
    else
      decode(g, widths, isBar, options);
  }
  g.modulation = g.symbolContrast > 0 ? g.ecMin / g.symbolContrast : 0;
  g.defects = g.symbolContrast > 0 ? g.ernMax / g.symbolContrast : 1;

  auto& gr = g.grades;
  gr[static_cast<int>(Parameter::Decode)] = g.decodes ? 4 : 0;
  gr[static_cast<int>(Parameter::SymbolContrast)] = atLeast(g.symbolContrast, kContrastBands);
  gr[static_cast<int>(Parameter::MinReflectance)] = g.rmin <= 0.5 * g.rmax ? 4 : 0;
  gr[static_cast<int>(Parameter::MinEdgeContrast)] = g.ecMin >= kMinEdgeContrast - 1e-9 ? 4 : 0;
  gr[static_cast<int>(Parameter::Modulation)] = atLeast(g.modulation, kModulationBands);
  gr[static_cast<int>(Parameter::Defects)] = atMost(g.defects, kDefectBands);
  gr[static_cast<int>(Parameter::Decodability)] = g.decodes ? atLeast(g.decodability, kDecodabilityBands) : 0;
  g.grade = 4;
  for (int i = 1; i < 8; ++i) {
    if (gr[i] < g.grade) {
      g.grade = gr[i];
      g.limit = static_cast<Parameter>(i);
    }
  }
  return g;
}

namespace {

constexpr int kLines = 10;

// The options with the aperture: as given, or 0.8 X for the X measured.
Options withAperture(const Image& image, const Options& options) {
  Options used = options;
  if (used.apertureDiameter <= 0) {
    // Measure X through a one-pixel aperture across the middle; if that does
    // not decode, take the narrowest quarter of the elements for it.
    const std::vector<double> probe = scanProfile(image, image.height / 2.0, 1.0);
    const ProfileGrade first = gradeProfile(probe, options);
    double x = first.narrow;
    if (x <= 0 && first.edges.size() > 2) {
      std::vector<double> widths;
      for (size_t i = 1; i < first.edges.size(); ++i) widths.push_back(first.edges[i] - first.edges[i - 1]);
      std::sort(widths.begin(), widths.end());
      x = widths[widths.size() / 4];
    }
    used.apertureDiameter = 0.8 * std::max(x, 1.0);
  }
  return used;
}

// The symbol's grade from its profiles': their mean, the worst and what
// limits it.
void summarise(SymbolGrade& s) {
  double total = 0;
  for (size_t i = 0; i < s.profiles.size(); ++i) {
    total += s.profiles[i].grade;
    if (s.profiles[i].grade < s.profiles[static_cast<size_t>(s.worst)].grade) s.worst = static_cast<int>(i);
  }
  s.value = total / kLines;
  s.letter = letterOf(s.value);
  s.limit = s.profiles[static_cast<size_t>(s.worst)].limit;
}

}  // namespace

LineGrade gradeLine(const Image& line, const Options& options) {
  const Options used = withAperture(line, options);
  LineGrade g;
  g.reflectance = scanProfile(line, 0.5, used.apertureDiameter);
  g.profile = gradeProfile(g.reflectance, used);
  // The mean of ten lines alike, added up as the symbol's grade is.
  double total = 0;
  for (int i = 0; i < kLines; ++i) total += g.profile.grade;
  g.value = total / kLines;
  return g;
}

SymbolGrade symbolOfLine(LineGrade line) {
  SymbolGrade s;
  s.rows.assign(kLines, 0);
  s.profiles.assign(kLines, line.profile);
  s.reflectance.assign(kLines - 1, line.reflectance);
  s.reflectance.push_back(std::move(line.reflectance));
  summarise(s);
  return s;
}

SymbolGrade gradeSymbol(const Image& image, const Options& options) {
  const Options used = withAperture(image, options);
  // A picture one row high (a printer's row, the same all the way up)
  // gives one profile ten times.
  if (image.height == 1) return symbolOfLine(gradeLine(image, used));
  SymbolGrade s;
  for (int i = 0; i < kLines; ++i) {
    // Evenly from 10 % to 90 % of the height.
    const double y = image.height * (0.1 + 0.8 * i / (kLines - 1));
    s.rows.push_back(std::clamp(static_cast<int>(std::floor(y)), 0, std::max(0, image.height - 1)));
    s.reflectance.push_back(scanProfile(image, y, used.apertureDiameter));
    s.profiles.push_back(gradeProfile(s.reflectance.back(), used));
  }
  summarise(s);
  return s;
}

char letterOf(double value) {
  if (value >= 3.5 - 1e-9) return 'A';
  if (value >= 2.5 - 1e-9) return 'B';
  if (value >= 1.5 - 1e-9) return 'C';
  if (value >= 0.5 - 1e-9) return 'D';
  return 'F';
}

const char* parameterName(Parameter parameter) {
  switch (parameter) {
    case Parameter::None:
      return "nothing";
    case Parameter::Decode:
      return "decode";
    case Parameter::SymbolContrast:
      return "symbol contrast";
    case Parameter::MinReflectance:
      return "minimum reflectance";
    case Parameter::MinEdgeContrast:
      return "minimum edge contrast";
    case Parameter::Modulation:
      return "modulation";
    case Parameter::Defects:
      return "defects";
    case Parameter::Decodability:
      return "decodability";
  }
  return "";
}

std::string failureText(const ProfileGrade& g) {
  char buffer[160];
  const int c = g.failedCharacter + 1;  // counted from 1 for people
  switch (g.failure) {
    case DecodeFailure::None:
      return {};
    case DecodeFailure::NoSymbol:
      return "no bars found";
    case DecodeFailure::QuietZone:
      std::snprintf(buffer, sizeof buffer, "the quiet zone %s is %.1f narrow bars (10 needed)",
                    g.failedCharacter == 0 ? "on the left" : "on the right", g.failedValue);
      return buffer;
    case DecodeFailure::ElementCount:
      std::snprintf(buffer, sizeof buffer, "a bar or space is lost or split at character %d", c);
      return buffer;
    case DecodeFailure::Pattern:
      std::snprintf(buffer, sizeof buffer, "the bars of character %d match no Code 39 character", c);
      return buffer;
    case DecodeFailure::StartStop:
      std::snprintf(buffer, sizeof buffer, "character %d should be the start or stop character", c);
      return buffer;
    case DecodeFailure::Ratio:
      std::snprintf(buffer, sizeof buffer, "the wide:narrow ratio is %.2f, worst at character %d (2.0 to 3.0 allowed)",
                    g.failedValue, c);
      return buffer;
    case DecodeFailure::InterCharacterGap:
      std::snprintf(buffer, sizeof buffer, "the gap after character %d is %.1f narrow bars wide", c, g.failedValue);
      return buffer;
  }
  return {};
}

}  // namespace grade
