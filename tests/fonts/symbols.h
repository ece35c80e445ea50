// The symbols the bar-font tests draw and read back, and what each decoder
// (tests/support/decode.h) reads from them: zxing-cpp with Full ASCII and
// the check character on request, zbar the plain symbol characters.
#pragma once

namespace barfont_symbols {

struct Symbol {
  const char* fontString;  // what the program sets in the font
  const char* zxingText;   // what zxing-cpp reads with the options below
  const char* zbarText;    // zbar reads the plain symbol characters
  bool fullAscii;
  bool checkChar;
};

// Together these use all 44 bar glyphs. CODE39 sums to 75, 75 mod 43 = 32: W.
inline constexpr Symbol kSymbols[] = {
    {"*0123456789*", "0123456789", "0123456789", false, false},
    {"*ABCDEFGHIJKLM*", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM", false, false},
    {"*NOPQRSTUVWXYZ*", "NOPQRSTUVWXYZ", "NOPQRSTUVWXYZ", false, false},
    {"*-.~$/+%*", "-. $/+%", "-. $/+%", false, false},
    {"*+A+B*", "ab", "+A+B", true, false},
    {"*CODE39W*", "CODE39", "CODE39W", false, true},
};

}  // namespace barfont_symbols
