#include "integers.h"

#include <cstdint>

#include "errors.h"

namespace platform {
namespace {

// The value of the digits of text from `from` to its end in base 10 or 16,
// or nothing when there are none, one is not a digit of the base (ASCII
// only) or the value needs more than 32 bits.
std::optional<std::uint32_t> digitsValue(const QString& text, qsizetype from, int base) {
  if (from >= text.size()) return std::nullopt;
  std::uint64_t value = 0;
  for (qsizetype i = from; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    int digit = -1;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// A decimal magnitude with its sign, if the result fits a signed 32-bit int.
std::optional<int> signedDecimal(std::uint32_t magnitude, bool negative) {
  if (magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : std::int64_t{magnitude});
}

bool hexPrefixAt(const QString& text, qsizetype i) {
  return i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X');
}

}  // namespace

int StrToInt(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  } else if (hexPrefixAt(text, i)) {
    base = 16;
    i += 2;
  }
  std::optional<int> value;
  if (const auto digits = digitsValue(text, i, base)) {
    // Hexadecimal covers the whole 32-bit pattern, as the classic conversion does.
    if (base == 16)
      value = static_cast<int>(negative ? 0u - *digits : *digits);
    else
      value = signedDecimal(*digits, negative);
  }
  if (!value) throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return *value;
}

std::optional<int> profileInteger(const QString& text) {
  if (text.size() > 2 && hexPrefixAt(text, 0)) {
    const auto digits = digitsValue(text, 2, 16);
    return digits ? std::optional<int>(static_cast<int>(*digits)) : std::nullopt;
  }
  const bool negative = text.startsWith(u'-');
  const auto digits = digitsValue(text, negative || text.startsWith(u'+') ? 1 : 0, 10);
  return digits ? signedDecimal(*digits, negative) : std::nullopt;
}

}  // namespace platform
