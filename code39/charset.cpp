#include "code39.h"
#include "tables.h"

namespace code39 {

using detail::kPlain;
using detail::kSpecials;

int IsCode39Char(char c) {
  return kPlain[static_cast<unsigned char>(c)].font != 0 ? 1 : 0;
}

int Code39Value(char c) {
  // Every non-member counts as 42, exactly the value of '%'.
  const auto& entry = kPlain[static_cast<unsigned char>(c)];
  return entry.font != 0 ? entry.value : 42;
}

char Code39Char(int value) {
  if (value >= 0 && value <= 9) return static_cast<char>(value + 48);
  if (value >= 10 && value <= 35) return static_cast<char>(value + 55);
  if (value >= 36 && value <= 41) return detail::fontChar(kSpecials[value - 36]);
  return '%';
}

std::string BarFontName(bool humanReadable, char sizeLetter) {
  const char letter = (sizeLetter >= 'A' && sizeLetter <= 'E') ? sizeLetter : 'F';
  std::string name = "Stavemark ";
  name += static_cast<char>(letter - 'A' + 'a');
  if (humanReadable) name += " HR";
  return name;
}

}  // namespace code39
