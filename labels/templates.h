// Label stock: the sheets of labels a user prints on, their pages and the
// place of every label on them.
//
// Plain C++20, no Qt: lengths are points (1/72 inch) as doubles. The few
// sheets we know by heart are built in; gLabels' template database, where
// it is installed, adds every rectangular template it holds (gltemplates.h
// reads its XML into RawTemplate, and resolveTemplates below applies the
// database's rules: units, equiv references, several layouts per label).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace labels {

inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kPointsPerMm = kPointsPerInch / 25.4;

// A length as the template database writes it: a number with an optional
// unit "pt", "in", "mm", "cm" or "pc" (a plain number is points), in points.
// nullopt for anything else, and for a negative or non-finite number.
std::optional<double> parseLength(std::string_view text);

// One grid of labels on the page: nx across, ny down, the first label's
// top-left corner at (x0, y0), the next ones dx across and dy down.
struct Layout {
  int nx = 0;
  int ny = 0;
  double x0 = 0;
  double y0 = 0;
  double dx = 0;
  double dy = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct Template {
  std::string brand;        // "Avery"
  std::string part;         // "L7160"
  std::string description;  // "Address labels"
  std::string paper;        // "A4", "US Letter", or "" for a size of its own
  double pageWidth = 0;
  double pageHeight = 0;
  double labelWidth = 0;
  double labelHeight = 0;
  std::vector<Layout> layouts;  // at least one

  // "Brand Part", the name users give on the command line.
  std::string name() const { return brand + " " + part; }
  std::size_t labelsPerPage() const;
};

// The labels of one page in reading order: top row first, left to right
// within a row, whatever the order of the template's layouts.
std::vector<Rect> labelRects(const Template& t);

// The sheets built in, from the makers' published dimensions: Avery L7160,
// L7163 and L7651 on A4, Avery 5160 and 5163 on US Letter.
const std::vector<Template>& builtInTemplates();

// A paper size of the database: its id ("US-Letter"), its name for people
// ("US Letter") and its size as written.
struct RawPaper {
  std::string id;
  std::string name;
  std::string width;
  std::string height;
};

// A <Layout> element as written.
struct RawLayout {
  std::string nx, ny, x0, y0, dx, dy;
};

// A <Template> element as written: attributes as text, the label shape by
// its element name, its layouts in document order.
struct RawTemplate {
  std::string brand, part, equiv, size, width, height, description;
  std::string shape;  // "Label-rectangle", "Label-round", ...; empty when none
  std::string labelWidth, labelHeight;
  std::vector<RawLayout> layouts;
  std::string file;  // where it was read, for messages
};

// The usable templates of a database: rectangular labels only, lengths
// converted, an equiv entry made from the template it names (the same brand,
// with its own brand, part and description), the page from the paper sizes
// or the template's own width and height for "Other". Entries that cannot
// be made (an unknown paper, a bad length, a layout with no labels, an equiv
// chain that leads nowhere or round in a circle) are left out.
std::vector<Template> resolveTemplates(const std::vector<RawTemplate>& raw, const std::vector<RawPaper>& papers);

// The template named name, compared without regard to case and to runs of
// blanks; nullptr when there is none.
const Template* findTemplate(const std::vector<Template>& templates, std::string_view name);

// The names nearest to name (by edit distance of the whole name or of the
// part alone, case ignored), nearest first, at most count.
std::vector<std::string> closestNames(const std::vector<Template>& templates, std::string_view name,
                                      std::size_t count = 5);

// One line of --list-templates: name, paper, labels across x down, label size.
//   Avery L7160      A4          3 x 7    63.5 x 38.1 mm
std::string describe(const Template& t);

}  // namespace labels
