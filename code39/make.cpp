#include <cstdint>
#include <cstring>

#include "code39.h"
#include "tables.h"

namespace code39 {
namespace {

using detail::kPlain;

// Notes a failure where the caller wants to know which byte failed (result
// is null on the quick path, which only learns that the text failed).
void fail(MakeResult* result, char offending, std::size_t source) {
  if (result == nullptr) return;
  MakeResult& r = *result;
  r.error = MakeError::IllegalCharacter;
  r.offending = offending;
  r.offendingSource = source;
  r.barData.clear();
}

// Validates, sums and writes the font characters of text as it stands.
// Returns the number of characters written to out, or 0 after a failure.
// The loop does not branch on the data: it writes and sums every byte and
// notes whether any had no entry; only then is the first such byte looked
// for.
std::size_t encodePlain(std::string_view text, char* out, unsigned long long& sum, MakeResult* result) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  unsigned long long total = 0;
  bool missing = false;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& entry = kPlain[in[i]];
    out[i] = entry.font;
    total += entry.value;
    missing |= entry.font == 0;
  }
  if (missing) {
    for (std::size_t i = 0; i < n; ++i)
      if (kPlain[in[i]].font == 0) {
        fail(result, text[i], i);
        return 0;
      }
  }
  sum += total;
  return n;
}

using detail::Word;

inline Word tableEntry(const Word* table, unsigned char c) {
  return table[c];
}

inline Word lengthOf(Word entry) {
  return (entry >> 16) & 0xFF;
}

// Stores both characters of an entry whatever its length (a single
// character's partner is overwritten by the next one) and returns the length.
inline std::size_t putEntry(char* p, Word entry, unsigned long long& sum) {
  p[0] = static_cast<char>(entry & 0xFF);
  p[1] = static_cast<char>((entry >> 8) & 0xFF);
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
std::size_t walkFullAscii(std::string_view text, char* out, unsigned long long& sum, MakeResult* result) {
  constexpr bool literal = walk == Walk::MakeLiteral;
  constexpr bool translate = walk == Walk::Translate;
  const Word* table = literal     ? detail::kLiteralFontWords.data()
                      : translate ? detail::kFullAsciiWords.data()
                                  : detail::kFullAsciiFontWords.data();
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
      const Word e0 = tableEntry(table, in[i]), e1 = tableEntry(table, in[i + 1]), e2 = tableEntry(table, in[i + 2]),
                 e3 = tableEntry(table, in[i + 3]);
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
      const Word entry = tableEntry(table, c);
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

// Make's steps into out, which has room for two characters per input byte
// and one more: the bar data and the check character when asked. Returns
// the length written; 0 when the text gives nothing or fails (result says
// which byte failed).
std::size_t makeInto(std::string_view text, bool fullAscii, bool checksum, bool literal, char* out,
                     MakeResult* result) {
  unsigned long long sum = 0;
  std::size_t length = !fullAscii ? encodePlain(text, out, sum, result)
                       : literal  ? walkFullAscii<Walk::MakeLiteral>(text, out, sum, result)
                                  : walkFullAscii<Walk::Make>(text, out, sum, result);
  if (length > 0 && checksum) out[length++] = detail::checkCharacterOfSum(sum);
  return length;
}

}  // namespace

std::size_t detail::writeBarData(std::string_view text, const Options& options, char* out) {
  return makeInto(text, options.fullAscii, options.checksum, options.literal, out, nullptr);
}

MakeResult encodeBarData(std::string_view text, bool fullAscii, bool checksum, bool literal) {
  MakeResult result;
  std::string& out = result.barData;
  // Room for the longest result and the check character; trimmed at the end.
  out.resize((fullAscii ? 2 * text.size() : text.size()) + 1);
  const std::size_t length = makeInto(text, fullAscii, checksum, literal, out.data(), &result);
  if (result.error != MakeError::None) return result;
  if (length == 0) {
    result.error = MakeError::NoInputData;
    out.clear();
    return result;
  }
  out.resize(length);
  return result;
}

std::string FullAsciiEncode(std::string_view text) {
  std::string out(2 * text.size(), '\0');
  unsigned long long sum = 0;
  out.resize(walkFullAscii<Walk::Translate>(text, out.data(), sum, nullptr));
  return out;
}

}  // namespace code39
