#include <cstdint>
#include <cstring>

#include "code39.h"
#include "tables.h"

namespace code39 {
namespace {

using detail::kFullAscii;
using detail::kFullAsciiFont;
using detail::kLiteralFont;
using detail::kPlain;

void fail(MakeResult& result, char offending, std::size_t source) {
  result.error = MakeError::IllegalCharacter;
  result.offending = offending;
  result.offendingSource = source;
  result.barData.clear();
}

// Validates, sums and writes the font characters of text as it stands.
// Returns the number of characters written to out, or 0 after a failure.
std::size_t encodePlain(std::string_view text, char* out, unsigned long long& sum, MakeResult& result) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& entry = kPlain[static_cast<unsigned char>(text[i])];
    if (entry.font == 0) {
      fail(result, text[i], i);
      return 0;
    }
    out[i] = entry.font;
    sum += entry.value;
  }
  return text.size();
}

// Reads the table entry of a byte as one little-endian word: both characters
// in the low half, then the length, then the value. One load per byte, kept
// in a register: a store through char* could alias the table, so separate
// field reads would be reloaded after every store.
inline std::uint32_t tableEntry(const detail::Pair* table, unsigned char c) {
  std::uint32_t entry;
  std::memcpy(&entry, &table[c], sizeof entry);
  return entry;
}

inline std::uint32_t lengthOf(std::uint32_t entry) {
  return (entry >> 16) & 0xFF;
}

// Stores both characters of an entry whatever its length (a single
// character's partner is overwritten by the next one) and returns the length.
inline std::size_t putEntry(char* p, std::uint32_t entry, unsigned long long& sum) {
  const auto chars = static_cast<std::uint16_t>(entry);
  std::memcpy(p, &chars, 2);
  sum += entry >> 24;
  return lengthOf(entry);
}

// True when one of the four bytes of word is a caret.
inline bool hasCaret(std::uint32_t word) {
  const std::uint32_t x = word ^ 0x5E5E5E5Eu;
  return ((x - 0x01010101u) & ~x & 0x80808080u) != 0;
}

// How the one Full ASCII walker treats the text.
enum class Walk {
  Make,         // caret notation; a byte with no place in the table fails
  MakeLiteral,  // every byte 0..127 as itself; a byte from 0x80 up fails
  Translate,    // FullAsciiEncode: caret notation, spaces kept, untranslatable bytes left out
};

// Translates, validates, sums and writes the font characters in one pass.
// For Make, a byte with no entry in the table (a control character or DEL
// typed as itself with the caret notation, a byte from 0x80 up) fails, and
// so does a byte copied behind '$' by the caret notation that is no data
// character: every pair of the table is made of data characters. With
// literal, every byte 0..127 has its entry and the caret is a character like
// any other. Translate never fails: it leaves such bytes out, copies the
// byte behind '$' as it stands and writes the space as itself.
// out needs room for two characters per input byte. Returns the number
// written, or 0 after a failure (or when nothing was there to write).
template <Walk walk>
std::size_t walkFullAscii(std::string_view text, char* out, unsigned long long& sum, MakeResult& result) {
  constexpr bool literal = walk == Walk::MakeLiteral;
  constexpr bool translate = walk == Walk::Translate;
  const detail::Pair* table = literal ? kLiteralFont.data() : translate ? kFullAscii.data() : kFullAsciiFont.data();
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  char* p = out;
  std::size_t i = 0;
  while (i < n) {
    // Four bytes at a time while there is no caret among them and each has
    // its entry: the four lookups are independent, only the output position
    // is carried along.
    std::uint32_t word;
    if (i + 4 <= n && (std::memcpy(&word, in + i, 4), literal || !hasCaret(word))) {
      const std::uint32_t e0 = tableEntry(table, in[i]), e1 = tableEntry(table, in[i + 1]),
                          e2 = tableEntry(table, in[i + 2]), e3 = tableEntry(table, in[i + 3]);
      if (lengthOf(e0) && lengthOf(e1) && lengthOf(e2) && lengthOf(e3)) {
        p += putEntry(p, e0, sum);
        p += putEntry(p, e1, sum);
        p += putEntry(p, e2, sum);
        p += putEntry(p, e3, sum);
        i += 4;
        continue;
      }
    }
    const unsigned char c = in[i++];
    if (literal || c != '^') {
      const std::uint32_t entry = tableEntry(table, c);
      if (lengthOf(entry) == 0) {
        if constexpr (translate) continue;
        fail(result, static_cast<char>(c), i - 1);
        return 0;
      }
      p += putEntry(p, entry, sum);
      continue;
    }
    if (i == n) break;  // a trailing caret is dropped
    const auto pair = detail::caretPair(static_cast<char>(in[i]));
    p[0] = pair.first;
    p[1] = pair.second;
    sum += pair.value;
    if (!translate && pair.first == '$') {
      // The byte behind '$' is copied as it stands: it must be a data
      // character, written as its font character.
      const auto& entry = kPlain[in[i]];
      if (entry.font == 0) {
        fail(result, pair.second, i);
        return 0;
      }
      p[1] = entry.font;
      sum += entry.value;
    }
    p += 2;
    ++i;
  }
  return static_cast<std::size_t>(p - out);
}

}  // namespace

MakeResult encodeBarData(std::string_view text, bool fullAscii, bool checksum, bool literal) {
  MakeResult result;
  std::string& out = result.barData;
  unsigned long long sum = 0;

  // Room for the longest result and the check character; trimmed at the end.
  out.resize((fullAscii ? 2 * text.size() : text.size()) + 1);
  const std::size_t length = !fullAscii ? encodePlain(text, out.data(), sum, result)
                             : literal  ? walkFullAscii<Walk::MakeLiteral>(text, out.data(), sum, result)
                                        : walkFullAscii<Walk::Make>(text, out.data(), sum, result);
  if (result.error != MakeError::None) return result;
  if (length == 0) {
    result.error = MakeError::NoInputData;
    out.clear();
    return result;
  }
  out.resize(length);
  if (checksum) out += detail::checkCharacterOfSum(sum);
  return result;
}

std::string FullAsciiEncode(std::string_view text) {
  std::string out(2 * text.size(), '\0');
  unsigned long long sum = 0;
  MakeResult unused;
  out.resize(walkFullAscii<Walk::Translate>(text, out.data(), sum, unused));
  return out;
}

}  // namespace code39
