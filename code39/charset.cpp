#include "code39.h"

#include <array>

namespace code39 {
namespace {

// Values 36..42 in the order of the Code 39 character table (ISO/IEC 16388).
constexpr std::array<char, 7> kSpecials = {
    '-',  // 36
    '.',  // 37
    ' ',  // 38, drawn by our fonts on '~'
    '$',  // 39
    '/',  // 40
    '+',  // 41
    '%',  // 42
};
static_assert(kSpecials.size() == 43 - 36);

// Signed view of a byte: 0x80..0xFF are negative and fall outside every range.
constexpr signed char sbyte(char c) { return static_cast<signed char>(c); }

}  // namespace

int IsCode39Char(char c) {
  const signed char s = sbyte(c);
  if (s >= '0' && s <= '9') return 1;
  if (s >= 'A' && s <= 'Z') return 1;
  for (char special : kSpecials)
    if (s == special) return 1;
  return 0;
}

int Code39Value(char c) {
  const signed char s = sbyte(c);
  if (s >= '0' && s <= '9') return s - 48;
  if (s >= 'A' && s <= 'Z') return s - 55;
  for (int i = 0; i < 6; ++i)  // '%' is left to the fall-through below
    if (s == kSpecials[i]) return 36 + i;
  return 42;
}

char Code39Char(int value) {
  if (value >= 0 && value <= 9) return static_cast<char>(value + 48);
  if (value >= 10 && value <= 35) return static_cast<char>(value + 55);
  if (value == 38) return '~';
  if (value >= 36 && value <= 41) return kSpecials[value - 36];
  return '%';
}

int CheckValue(std::string_view text) {
  // Values are at most 42, so a 64-bit sum cannot overflow on any real text.
  long long sum = 0;
  for (char c : text) sum += Code39Value(c);
  return static_cast<int>(sum % 43);
}

std::string BarFontName(bool humanReadable, char sizeLetter) {
  const char letter = (sizeLetter >= 'A' && sizeLetter <= 'E') ? sizeLetter : 'F';
  std::string name = "Stavemark ";
  name += static_cast<char>(letter - 'A' + 'a');
  if (humanReadable) name += " HR";
  return name;
}

}  // namespace code39
