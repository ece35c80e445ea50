// The C interface over the encoding core. It adds no rule of its own: the
// core encodes and names a refused character as it was typed; this file only
// copies its answers into the caller's buffer.
#include "zebrin39.h"

#include <cstring>
#include <string>
#include <string_view>

#include "code39.h"

namespace {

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

Encoding encodeWithCore(std::string_view text, unsigned options, std::string_view variantName) {
  const auto variant = code39::variantFromName(variantName);
  if (!variant)
    return {false,
            {},
            "Error: unknown variant \"" + std::string(variantName) + "\" (" + std::string(code39::kVariantNames) + ")",
            0};
  const bool checksum = (options & ZEBRIN39_CHECKSUM) != 0;
  const code39::Encoded e = code39::encode(text, {(options & ZEBRIN39_FULL_ASCII) != 0, checksum, false, *variant});
  if (!e.ok) return {false, {}, e.message, 0};
  return {true, e.fontString, {}, checksum ? e.fontString[e.fontString.size() - 2] : '\0'};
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
