// The bar patterns of Code 39 (ISO/IEC 16388, table of symbol characters)
// and the bar heights of the six size letters: the one copy of both. The
// fonts are built from them, and the pictures draw a font string as bars
// from them without the fonts. Plain C++, no Qt.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace code39 {

// One character of a font string and its nine elements, left to right,
// alternating bar and space and starting with a bar: 'n' narrow, 'w' wide.
struct BarPattern {
  char ch;
  std::string_view elements;
};

// The 43 data characters (the space as the font string writes it, "~") and
// the start/stop character "*".
// clang-format off
inline constexpr std::array<BarPattern, 44> kBarPatterns = {{
    {'0', "nnnwwnwnn"},
    {'1', "wnnwnnnnw"},
    {'2', "nnwwnnnnw"},
    {'3', "wnwwnnnnn"},
    {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"},
    {'6', "nnwwwnnnn"},
    {'7', "nnnwnnwnw"},
    {'8', "wnnwnnwnn"},
    {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"},
    {'B', "nnwnnwnnw"},
    {'C', "wnwnnwnnn"},
    {'D', "nnnnwwnnw"},
    {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"},
    {'G', "nnnnnwwnw"},
    {'H', "wnnnnwwnn"},
    {'I', "nnwnnwwnn"},
    {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"},
    {'L', "nnwnnnnww"},
    {'M', "wnwnnnnwn"},
    {'N', "nnnnwnnww"},
    {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"},
    {'Q', "nnnnnnwww"},
    {'R', "wnnnnnwwn"},
    {'S', "nnwnnnwwn"},
    {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"},
    {'V', "nwwnnnnnw"},
    {'W', "wwwnnnnnn"},
    {'X', "nwnnwnnnw"},
    {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"},
    {'-', "nwnnnnwnw"},
    {'.', "wwnnnnwnn"},
    {'~', "nwwnnnwnn"},  // space (value 38), drawn on "~"
    {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"},
    {'+', "nwnnnwnwn"},
    {'%', "nnnwnwnwn"},
    {'*', "nwnnwnwnn"},  // start/stop
}};
// clang-format on

// Width of a character's bars and spaces in narrow elements (six narrow and
// three wide at 3:1), and of the character with the narrow gap after it.
inline constexpr int kPatternWidth = 15;
inline constexpr int kCharacterWidth = 16;

// The quiet zone: the narrow bars a scanner needs blank before the first bar
// and after the last.
inline constexpr int kQuietZone = 10;

// A bar width reduction, for a printer that spreads ink, takes whole dots
// off every bar so that the print comes out at the bars' true widths; from
// 0 (the bars as the fonts draw them) to this many.
inline constexpr int kMaxBarWidthReduction = 9;

// The bar height of each size letter A..F in narrow bars, for each type:
// from the shortest bars compared to their width to the tallest. The fonts
// are built from this table (fonts/bartables.cpp hands it to the font
// generator), and the pictures and the scan check draw and judge by it.
// The printed sample sheet sets the limits: its samples go down from 16 to
// 36 pt with the lines between them fixed, and every sample, with the
// readable text of the HR types, must stand at least 1 mm clear of the next
// at every printer resolution from 150 dpi on. The tightest places are the
// 20 pt sample on a pitch of two lines (A to D) and the 28 pt sample on four
// lines (E and F, which get a line more). D and F are as tall as those
// allow, in each type: one narrow bar more leaves under 1 mm where the line
// height is smallest (176 and 164 dpi). The HR text takes 7.3 narrow bars of
// that room (19.3 of bars and text for D HR, 29.3 for F HR); the Standard
// types, with no text, have the whole room for their bars. A to C step down
// from D (about a half, two thirds and five sixths of it), and E lies
// halfway between D and F (rounded down, so that Standard E still fits the
// sample box at 22 pt).
inline constexpr std::array<std::array<int, 6>, 2> kBarHeights = {{
    // A   B   C   D   E   F
    {10, 13, 16, 19, 24, 30},  // Standard
    {6, 8, 10, 12, 17, 22},    // Human readable
}};

// The bar height of a family in narrow bars; any size letter other than
// A to E counts as F, as the family names do.
constexpr int barHeightOf(bool humanReadable, char sizeLetter) {
  const auto& heights = kBarHeights[humanReadable ? 1 : 0];
  return sizeLetter >= 'A' && sizeLetter <= 'E' ? heights[static_cast<std::size_t>(sizeLetter - 'A')] : heights[5];
}
static_assert(barHeightOf(false, 'A') == 10 && barHeightOf(false, 'D') == 19 && barHeightOf(false, 'x') == 30);
static_assert(barHeightOf(true, 'A') == 6 && barHeightOf(true, 'D') == 12 && barHeightOf(true, 'x') == 22);

// The row of a font-string character in kBarPatterns, or -1 when it has none.
constexpr int barPatternIndex(char c) {
  for (std::size_t i = 0; i < kBarPatterns.size(); ++i)
    if (kBarPatterns[i].ch == c) return static_cast<int>(i);
  return -1;
}

// The pattern of a font-string character, or nullptr when it has none.
constexpr const BarPattern* findBarPattern(char c) {
  const int i = barPatternIndex(c);
  return i < 0 ? nullptr : &kBarPatterns[static_cast<std::size_t>(i)];
}

namespace detail {

constexpr bool wellFormed(const BarPattern& p) {
  if (p.elements.size() != 9) return false;
  int wide = 0;
  for (const char e : p.elements) {
    if (e != 'n' && e != 'w') return false;
    wide += e == 'w';
  }
  return wide == 3;
}

constexpr bool allWellFormedAndDistinct() {
  for (std::size_t i = 0; i < kBarPatterns.size(); ++i) {
    if (!wellFormed(kBarPatterns[i])) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (kBarPatterns[i].ch == kBarPatterns[j].ch || kBarPatterns[i].elements == kBarPatterns[j].elements)
        return false;
  }
  return true;
}

}  // namespace detail

static_assert(kBarPatterns.size() == 44, "43 data characters and the start/stop character");
static_assert(detail::allWellFormedAndDistinct(), "nine elements, three of them wide, no two alike");
static_assert(barPatternIndex('*') >= 0 && barPatternIndex('~') >= 0 && barPatternIndex(' ') < 0);

}  // namespace code39
