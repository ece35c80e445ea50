// Lookup tables of the encoding core, built at compile time from the rules
// they stand for, so the hot loops do one load per input byte. Internal to
// code39/: not part of the library's interface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "code39.h"

namespace code39::detail {

// Values 36..42 in the order of the Code 39 character table (ISO/IEC 16388).
inline constexpr std::array<char, 7> kSpecials = {
    '-',  // 36
    '.',  // 37
    ' ',  // 38, drawn by our fonts on '~'
    '$',  // 39
    '/',  // 40
    '+',  // 41
    '%',  // 42
};
static_assert(kSpecials.size() == 43 - 36);

// The value 0..42 of a data character, -1 for every other byte. Bytes are
// signed 8-bit values here, so 0x80..0xFF fall outside every range.
constexpr int valueOf(char c) {
  const signed char s = static_cast<signed char>(c);
  if (s >= '0' && s <= '9') return s - 48;
  if (s >= 'A' && s <= 'Z') return s - 55;
  for (int i = 0; i < 7; ++i)
    if (s == kSpecials[i]) return 36 + i;
  return -1;
}

// The character written in a font string for a data character: itself, or
// '~' for the space.
constexpr char fontChar(char c) {
  return c == ' ' ? '~' : c;
}

// Per byte: 0 when it is not a data character; otherwise its font character.
struct Plain {
  char font;
  std::uint8_t value;
};

inline constexpr auto kPlain = [] {
  std::array<Plain, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (const int v = valueOf(c); v >= 0) table[b] = {fontChar(c), static_cast<std::uint8_t>(v)};
  }
  return table;
}();
static_assert(kPlain.size() == 256);

// The Full ASCII translation of one byte (not the caret, which pairs with the
// byte after it): up to two characters, their count and the sum of their
// values.
struct Pair {
  char first = 0;
  char second = 0;
  std::uint8_t length = 0;
  std::uint8_t value = 0;
};

constexpr Pair pairOf(char a, char b) {
  return {a, b, 2, static_cast<std::uint8_t>(valueOf(a) + valueOf(b))};
}

constexpr Pair translate(int c) {
  if (c == ' ' || (c >= '0' && c <= '9') || c == '-' || c == '.' || (c >= 'A' && c <= 'Z'))
    return {static_cast<char>(c), 0, 1, static_cast<std::uint8_t>(valueOf(static_cast<char>(c)))};
  if (c >= 33 && c <= 58) return pairOf('/', static_cast<char>(c + 32));  // ! .. , / :  ->  /A .. /L /O /Z
  if (c >= 59 && c <= 63) return pairOf('%', static_cast<char>(c + 11));  // ; < = > ?  ->  %F .. %J
  if (c == '@') return pairOf('%', 'V');
  if (c >= 91 && c <= 95 && c != '^') return pairOf('%', static_cast<char>(c - 16));  // [ \ ] _  ->  %K %L %M %O
  if (c == '`') return pairOf('%', 'W');
  if (c >= 'a' && c <= 'z') return pairOf('+', static_cast<char>(c - 32));
  if (c >= 123 && c <= 126) return pairOf('%', static_cast<char>(c - 43));  // { | } ~  ->  %P .. %S
  return {};  // control characters, DEL, bytes from 0x80 up, and the caret
}

inline constexpr auto kFullAscii = [] {
  std::array<Pair, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = translate(b);
  return table;
}();
static_assert(kFullAscii.size() == 256);
static_assert(kFullAscii['a'].first == '+' && kFullAscii['a'].second == 'A');

// The same with the space already written as '~', for the Make path that
// translates, checks and writes the font string in one pass.
inline constexpr auto kFullAsciiFont = [] {
  auto table = kFullAscii;
  table[' '].first = fontChar(' ');
  return table;
}();

// The whole ISO/IEC 16388 Full ASCII table, every byte 0..127 as itself:
// the translation above plus the characters it leaves to the caret notation.
constexpr Pair literal(int c) {
  if (c == 0) return pairOf('%', 'U');                                    // NUL
  if (c >= 1 && c <= 26) return pairOf('$', static_cast<char>(c + 64));   // SOH .. SUB  ->  $A .. $Z
  if (c >= 27 && c <= 31) return pairOf('%', static_cast<char>(c + 38));  // ESC FS GS RS US  ->  %A .. %E
  if (c == '^') return pairOf('%', 'N');
  if (c == 127) return pairOf('%', 'T');  // DEL (the table's first choice of %T, %X, %Y, %Z)
  return translate(c);
}

inline constexpr auto kLiteralFont = [] {
  std::array<Pair, 256> table{};
  for (int b = 0; b < 128; ++b) table[b] = literal(b);
  table[' '].first = fontChar(' ');
  return table;
}();
static_assert(kLiteralFont[0].second == 'U' && kLiteralFont[31].second == 'E' && kLiteralFont['^'].second == 'N' &&
              kLiteralFont[127].second == 'T' && kLiteralFont[128].length == 0);

// Make's loop reads a whole entry in one load and keeps it in a register: a
// store through char* could alias a struct in memory, so separate field
// reads would be reloaded after every store. The entry is packed into a
// 32-bit number by shifts (first character in bits 0-7, second in 8-15,
// length in 16-23, value in 24-31), so what each field means does not depend
// on the machine's byte order.
using Word = std::uint32_t;

constexpr Word pack(const Pair& p) {
  return Word{static_cast<unsigned char>(p.first)} | Word{static_cast<unsigned char>(p.second)} << 8 |
         Word{p.length} << 16 | Word{p.value} << 24;
}

constexpr std::array<Word, 256> packed(const std::array<Pair, 256>& table) {
  std::array<Word, 256> words{};
  for (std::size_t b = 0; b < 256; ++b) words[b] = pack(table[b]);
  return words;
}

inline constexpr auto kFullAsciiWords = packed(kFullAscii);
inline constexpr auto kFullAsciiFontWords = packed(kFullAsciiFont);
inline constexpr auto kLiteralFontWords = packed(kLiteralFont);
static_assert((kFullAsciiWords['a'] & 0xFF) == '+' && ((kFullAsciiWords['a'] >> 8) & 0xFF) == 'A' &&
              ((kFullAsciiWords['a'] >> 16) & 0xFF) == 2 && (kFullAsciiWords['a'] >> 24) == 41 + 10);

// The caret notation: what a caret and the byte after it stand for. "^0" is
// NUL, "^1".."^9" ESC; anything else is '$' and the byte as it stands, which
// need not be a data character (the value counts the '$' only, and the caller
// checks the byte). Whoever translates calls this; a trailing caret, with no
// byte after it, is dropped by the caller's loop.
constexpr Pair caretPair(char d) {
  if (d == '0') return pairOf('%', 'U');
  if (d >= '1' && d <= '9') return pairOf('%', 'A');
  return {'$', d, 2, static_cast<std::uint8_t>(valueOf('$'))};
}
static_assert(caretPair('0').second == 'U' && caretPair('9').second == 'A' && caretPair('I').second == 'I');

// The modulo 43 check character of a sum of Code 39 values: the one place
// the rule is written. Make sums as it writes; CheckAccumulator sums
// finished bar data.
// The font character of each value 0..42, as Code39Char gives it.
inline constexpr auto kFontOfValue = [] {
  std::array<char, 43> table{};
  for (int b = 0; b < 256; ++b)
    if (const int v = valueOf(static_cast<char>(b)); v >= 0)
      table[static_cast<std::size_t>(v)] = fontChar(static_cast<char>(b));
  return table;
}();
static_assert(kFontOfValue[0] == '0' && kFontOfValue[38] == '~' && kFontOfValue[42] == '%');

inline char checkCharacterOfSum(unsigned long long sum) {
  return kFontOfValue[sum % 43];
}

// Make's steps for options without a variant, straight into out (room for
// two characters per input byte and one more): the bar data and the check
// character when asked, no asterisks. Returns the length; 0 when the text
// gives nothing or cannot be encoded (encode() then says why).
std::size_t writeBarData(std::string_view text, const Options& options, char* out);

}  // namespace code39::detail
