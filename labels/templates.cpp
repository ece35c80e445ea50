#include "templates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace labels {

namespace {

constexpr double kA4Width = 210 * kPointsPerMm;
constexpr double kA4Height = 297 * kPointsPerMm;
constexpr double kLetterWidth = 8.5 * kPointsPerInch;
constexpr double kLetterHeight = 11 * kPointsPerInch;

// The two labels' rows count as one when their tops are this close: the
// database writes some lengths to a tenth of a point.
constexpr double kSameRow = 0.5;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Lower case, blanks at the ends dropped and runs of blanks made one.
std::string normalised(std::string_view text) {
  std::string out;
  for (const char c : lower(text)) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::optional<int> parseCount(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 1000) return std::nullopt;
  return value;
}

Template mm(const char* part, const char* description, int nx, int ny, double w, double h, double x0, double y0,
            double dx, double dy) {
  Template t{"Avery", part, description, "A4", kA4Width, kA4Height, w * kPointsPerMm, h * kPointsPerMm, {}};
  t.layouts.push_back({nx, ny, x0 * kPointsPerMm, y0 * kPointsPerMm, dx * kPointsPerMm, dy * kPointsPerMm});
  return t;
}

Template inches(const char* part, const char* description, int nx, int ny, double w, double h, double x0, double y0,
                double dx, double dy) {
  Template t{
      "Avery", part, description, "US Letter", kLetterWidth, kLetterHeight, w * kPointsPerInch, h * kPointsPerInch, {}};
  t.layouts.push_back({nx, ny, x0 * kPointsPerInch, y0 * kPointsPerInch, dx * kPointsPerInch, dy * kPointsPerInch});
  return t;
}

// A number for people: up to three decimals, no trailing zeros.
std::string number(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", value);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::optional<double> parseLength(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  static constexpr std::pair<std::string_view, double> kUnits[] = {
      {"pt", 1.0}, {"in", kPointsPerInch}, {"mm", kPointsPerMm}, {"cm", 10 * kPointsPerMm}, {"pc", 12.0}};
  double scale = 1.0;
  for (const auto& [unit, points] : kUnits) {
    if (text.ends_with(unit)) {
      text.remove_suffix(unit.size());
      scale = points;
      break;
    }
  }
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value * scale;
}

std::size_t Template::labelsPerPage() const {
  std::size_t n = 0;
  for (const Layout& l : layouts) n += static_cast<std::size_t>(l.nx) * static_cast<std::size_t>(l.ny);
  return n;
}

std::vector<Rect> labelRects(const Template& t) {
  std::vector<Rect> rects;
  rects.reserve(t.labelsPerPage());
  for (const Layout& l : t.layouts)
    for (int row = 0; row < l.ny; ++row)
      for (int column = 0; column < l.nx; ++column)
        rects.push_back({l.x0 + column * l.dx, l.y0 + row * l.dy, t.labelWidth, t.labelHeight});
  // Reading order across every layout: labels whose tops (nearly) agree
  // share a row. The rows are numbered first, so the final sort compares
  // whole numbers and stays a strict ordering.
  std::stable_sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.y < b.y; });
  std::vector<std::pair<std::size_t, Rect>> rows;
  rows.reserve(rects.size());
  double rowTop = 0;
  std::size_t row = 0;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (i == 0 || rects[i].y - rowTop > kSameRow) {
      row += i == 0 ? 0 : 1;
      rowTop = rects[i].y;
    }
    rows.emplace_back(row, rects[i]);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.x < b.second.x;
  });
  for (std::size_t i = 0; i < rows.size(); ++i) rects[i] = rows[i].second;
  return rects;
}

const std::vector<Template>& builtInTemplates() {
  // Avery's published sheets: label size, labels across and down, the top
  // and side margins and the pitch (label plus gap) in each direction.
  static const std::vector<Template> templates = {
      mm("L7160", "Address labels", 3, 7, 63.5, 38.1, 7.21, 15.15, 66.04, 38.1),
      mm("L7163", "Address labels", 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6, 38.1),
      mm("L7651", "Mini address labels", 5, 13, 38.1, 21.2, 4.67, 10.7, 40.64, 21.2),
      inches("5160", "Address labels", 3, 10, 2.625, 1, 0.1875, 0.5, 2.75, 1),
      inches("5163", "Shipping labels", 2, 5, 4, 2, 0.15625, 0.5, 4.1875, 2),
  };
  return templates;
}

std::vector<Template> resolveTemplates(const std::vector<RawTemplate>& raw, const std::vector<RawPaper>& papers) {
  std::map<std::string, std::pair<double, double>> paperSize;
  std::map<std::string, std::string> paperName;
  for (const RawPaper& p : papers) {
    const auto w = parseLength(p.width);
    const auto h = parseLength(p.height);
    if (!w || !h) continue;
    paperSize[p.id] = {*w, *h};
    paperName[p.id] = p.name.empty() ? p.id : p.name;
  }

  // An equiv entry names a part of the same brand.
  std::map<std::pair<std::string, std::string>, const RawTemplate*> byName;
  for (const RawTemplate& r : raw) byName.emplace(std::pair{lower(r.brand), lower(r.part)}, &r);

  // The entry that holds the geometry: r itself, or where its equiv chain
  // ends. nullptr for a chain that breaks off or runs round.
  auto source = [&](const RawTemplate& r) -> const RawTemplate* {
    const RawTemplate* at = &r;
    std::set<const RawTemplate*> seen;
    while (!at->equiv.empty()) {
      if (!seen.insert(at).second) return nullptr;
      const auto it = byName.find({lower(at->brand), lower(at->equiv)});
      if (it == byName.end()) return nullptr;
      at = it->second;
    }
    return at;
  };

  std::vector<Template> out;
  for (const RawTemplate& r : raw) {
    if (r.brand.empty() || r.part.empty()) continue;
    const RawTemplate* g = source(r);
    if (!g || g->shape != "Label-rectangle" || g->layouts.empty()) continue;
    Template t;
    t.brand = r.brand;
    t.part = r.part;
    t.description = r.description.empty() ? g->description : r.description;
    if (const auto it = paperSize.find(g->size); it != paperSize.end()) {
      std::tie(t.pageWidth, t.pageHeight) = it->second;
      t.paper = paperName[g->size];
    } else if (const auto w = parseLength(g->width), h = parseLength(g->height); w && h && *w > 0 && *h > 0) {
      t.pageWidth = *w;
      t.pageHeight = *h;
    } else {
      continue;
    }
    const auto w = parseLength(g->labelWidth);
    const auto h = parseLength(g->labelHeight);
    if (!w || !h || *w <= 0 || *h <= 0) continue;
    t.labelWidth = *w;
    t.labelHeight = *h;
    bool good = true;
    for (const RawLayout& l : g->layouts) {
      const auto nx = parseCount(l.nx), ny = parseCount(l.ny);
      // One label across or down needs no pitch in that direction.
      const auto x0 = parseLength(l.x0.empty() ? "0" : l.x0), y0 = parseLength(l.y0.empty() ? "0" : l.y0);
      const auto dx = parseLength(l.dx.empty() ? "0" : l.dx), dy = parseLength(l.dy.empty() ? "0" : l.dy);
      if (!nx || !ny || !x0 || !y0 || !dx || !dy) {
        good = false;
        break;
      }
      t.layouts.push_back({*nx, *ny, *x0, *y0, *dx, *dy});
    }
    if (good) out.push_back(std::move(t));
  }
  return out;
}

const Template* findTemplate(const std::vector<Template>& templates, std::string_view name) {
  const std::string wanted = normalised(name);
  for (const Template& t : templates)
    if (normalised(t.name()) == wanted) return &t;
  return nullptr;
}

std::vector<std::string> closestNames(const std::vector<Template>& templates, std::string_view name,
                                      std::size_t count) {
  const std::string wanted = normalised(name);
  std::vector<std::pair<std::size_t, std::string>> scored;
  std::set<std::string> seen;
  for (const Template& t : templates) {
    const std::string full = t.name();
    if (!seen.insert(normalised(full)).second) continue;
    // "l7160" should find "Avery L7160" as readily as "avery l7106" does.
    const std::size_t distance =
        std::min(editDistance(wanted, normalised(full)), editDistance(wanted, normalised(t.part)));
    scored.emplace_back(distance, full);
  }
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < scored.size() && names.size() < count; ++i) names.push_back(scored[i].second);
  return names;
}

std::string describe(const Template& t) {
  std::string grid;
  for (const Layout& l : t.layouts) {
    if (!grid.empty()) grid += " + ";
    grid += std::to_string(l.nx) + " x " + std::to_string(l.ny);
  }
  const bool inchPaper = t.paper.starts_with("US");
  const std::string size =
      inchPaper ? number(t.labelWidth / kPointsPerInch) + " x " + number(t.labelHeight / kPointsPerInch) + " in"
                : number(t.labelWidth / kPointsPerMm) + " x " + number(t.labelHeight / kPointsPerMm) + " mm";
  const std::string paper =
      t.paper.empty() ? number(t.pageWidth / kPointsPerMm) + " x " + number(t.pageHeight / kPointsPerMm) + " mm"
                      : t.paper;
  auto padded = [](std::string s, std::size_t width) {
    if (s.size() < width) s.resize(width, ' ');
    return s + "  ";
  };
  return padded(t.name(), 22) + padded(paper, 16) + padded(grid, 9) + size;
}

}  // namespace labels
