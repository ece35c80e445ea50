#include "code39.h"
#include "tables.h"

namespace code39 {

using detail::kFullAscii;
using detail::Pair;

std::string FullAsciiEncode(std::string_view text, std::basic_string<std::size_t>* src) {
  std::string out;
  out.reserve(text.size() * 2);
  if (src) {
    src->clear();
    src->reserve(text.size() * 2);
  }
  // Each output byte is recorded with the input byte it came from.
  auto put = [&](const Pair& p, std::size_t firstFrom, std::size_t secondFrom) {
    if (p.length >= 1) {
      out += p.first;
      if (src) src->push_back(firstFrom);
    }
    if (p.length == 2) {
      out += p.second;
      if (src) src->push_back(secondFrom);
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != '^') {
      put(kFullAscii[c], i, i);
      continue;
    }
    if (i + 1 == text.size()) break;  // a trailing caret is dropped
    const Pair pair = detail::caretPair(text[++i]);
    // "$" comes from the caret and the byte behind it, copied untranslated,
    // from the next byte; "%U" and "%A" both from the digit.
    put(pair, pair.first == '$' ? i - 1 : i, i);
  }
  return out;
}

std::string FullAsciiEncode(std::string_view text) {
  return FullAsciiEncode(text, nullptr);
}

}  // namespace code39
