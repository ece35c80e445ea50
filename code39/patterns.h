// The bar patterns of Code 39 (ISO/IEC 16388, table of symbol characters),
// for drawing a font string as bars without the fonts. Plain C++, no Qt.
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

// The bar height of each size letter A..F in narrow bars, as the fonts draw
// it: from the shortest bars compared to their width to the tallest, for
// each type. The printed sample sheet bounds them: D is as tall as the 20 pt
// sample allows on its two lines, F as the 28 pt one on four. The HR fonts
// carry their text below the bars in that room, so their bars are shorter.
// In each type A to C step down from D and E lies about halfway between D
// and F.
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
