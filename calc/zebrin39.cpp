// The C interface over the encoding core. It adds no rule of its own: the
// core encodes, this file only copies answers into the caller's buffer and
// names a refused character the way it was typed.
#include "zebrin39.h"

#include <cstring>
#include <string>
#include <string_view>

#include "code39.h"

namespace {

// One UTF-8 character: the bytes of a code point.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character that holds the byte at index, as the user typed it: a whole
// UTF-8 sequence when the byte is part of a valid one, control characters as
// their visible pictures (U+2400..U+2421, as the window shows them), and any
// other stray byte as the Latin-1 character of that value.
std::string typedCharacter(std::string_view text, std::size_t index) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::string out;
  if (byte(index) < 0x20) {
    appendUtf8(out, 0x2400 + byte(index));
    return out;
  }
  if (byte(index) == 0x7F) {
    appendUtf8(out, 0x2421);
    return out;
  }
  if (byte(index) < 0x80) return std::string(1, text[index]);
  std::size_t lead = index;
  while (lead > 0 && index - lead < 3 && isContinuation(byte(lead))) --lead;
  const unsigned char b = byte(lead);
  const std::size_t size = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  bool whole = size > 0 && lead + size <= text.size() && index < lead + size;
  for (std::size_t i = lead + 1; whole && i < lead + size; ++i) whole = isContinuation(byte(i));
  if (whole) return std::string(text.substr(lead, size));
  appendUtf8(out, byte(index));
  return out;
}

std::string refusalMessage(const code39::MakeResult& made, std::string_view text) {
  if (made.error != code39::MakeError::IllegalCharacter) return code39::makeErrorMessage(made);
  return std::string(code39::kIllegalCharacterPrefix) + typedCharacter(text, made.offendingSource) +
         std::string(code39::kIllegalCharacterSuffix);
}

int answer(int status, std::string_view text, char* out, std::size_t capacity, std::size_t* written) {
  if (text.size() > capacity) {
    *written = text.size() + 1;
    return ZEBRIN39_NO_ROOM;
  }
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  if (text.size() < capacity) out[text.size()] = '\0';
  *written = text.size();
  return status;
}

bool misused(const char* text, std::size_t length, unsigned options, const char* out, std::size_t capacity,
             const std::size_t* written) {
  return written == nullptr || (text == nullptr && length > 0) || (out == nullptr && capacity > 0) ||
         (options & ~(ZEBRIN39_CHECKSUM | ZEBRIN39_FULL_ASCII)) != 0;
}

// The encoding, in one place: the data and options in, the core's answer out.
// The variants are named here and nowhere else in this file.
struct Encoding {
  bool ok;
  std::string fontString;  // "*...*" when ok
  std::string message;     // when not
  char check = 0;          // the check character's font character, when asked and ok
};

Encoding encodeWithCore(std::string_view text, unsigned options, std::string_view variant) {
  if (!variant.empty()) return {false, {}, "Error: unknown variant \"" + std::string(variant) + "\"", 0};
  const bool checksum = (options & ZEBRIN39_CHECKSUM) != 0;
  const auto made = code39::encodeBarData(text, (options & ZEBRIN39_FULL_ASCII) != 0, checksum);
  if (!made.ok()) return {false, {}, refusalMessage(made, text), 0};
  return {true, made.fontString(), {}, checksum ? made.barData.back() : '\0'};
}

}  // namespace

extern "C" int zebrin39_encode(const char* text, size_t length, unsigned options, const char* variant, char* out,
                               size_t capacity, size_t* written) {
  if (misused(text, length, options, out, capacity, written)) return ZEBRIN39_MISUSE;
  const auto e = encodeWithCore(std::string_view(text, length), options, variant ? variant : "");
  return e.ok ? answer(ZEBRIN39_OK, e.fontString, out, capacity, written)
              : answer(ZEBRIN39_REFUSED, e.message, out, capacity, written);
}

extern "C" int zebrin39_check(const char* text, size_t length, unsigned options, char* out, size_t capacity,
                              size_t* written) {
  if (misused(text, length, options, out, capacity, written)) return ZEBRIN39_MISUSE;
  const auto e = encodeWithCore(std::string_view(text, length), options | ZEBRIN39_CHECKSUM, {});
  if (!e.ok) return answer(ZEBRIN39_REFUSED, e.message, out, capacity, written);
  // The font string writes the space as '~'; as a character of its own the
  // check value 38 is the space it stands for.
  const char data = e.check == '~' ? ' ' : e.check;
  return answer(ZEBRIN39_OK, std::string_view(&data, 1), out, capacity, written);
}
