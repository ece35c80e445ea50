#include "code39.h"

namespace code39 {
namespace {

using Index = std::basic_string<std::size_t>;

void put(std::string& out, Index* src, std::size_t from, char a) {
  out += a;
  if (src) src->push_back(from);
}

void put(std::string& out, Index* src, std::size_t from, char a, int b) {
  put(out, src, from, a);
  put(out, src, from, static_cast<char>(b));
}

}  // namespace

std::string FullAsciiEncode(std::string_view text, Index* src) {
  std::string out;
  out.reserve(text.size() * 2);
  if (src) {
    src->clear();
    src->reserve(text.size() * 2);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = static_cast<unsigned char>(text[i]);
    if (c == ' ') {
      put(out, src, i, ' ');  // written as '~' later, by Make
    } else if (c == '^') {
      // Caret notation: "^0" is NUL, "^1".."^9" ESC, anything else "$" + it.
      if (i + 1 == text.size()) break;  // a trailing caret is dropped
      const char d = text[++i];
      if (d == '0')
        put(out, src, i, '%', 'U');
      else if (d >= '1' && d <= '9')
        put(out, src, i, '%', 'A');
      else {
        put(out, src, i - 1, '$');
        put(out, src, i, d);  // copied untranslated; Make may reject it
      }
    } else if ((c >= '0' && c <= '9') || c == '-' || c == '.' || (c >= 'A' && c <= 'Z')) {
      put(out, src, i, static_cast<char>(c));
    } else if (c >= 33 && c <= 58) {
      put(out, src, i, '/', c + 32);  // ! .. , / :  ->  /A .. /L /O /Z
    } else if (c >= 59 && c <= 63) {
      put(out, src, i, '%', c + 11);  // ; < = > ?  ->  %F .. %J
    } else if (c == '@') {
      put(out, src, i, '%', 'V');
    } else if (c >= 91 && c <= 95) {
      put(out, src, i, '%', c - 16);  // [ \ ] _  ->  %K %L %M %O
    } else if (c == '`') {
      put(out, src, i, '%', 'W');
    } else if (c >= 'a' && c <= 'z') {
      put(out, src, i, '+', c - 32);
    } else if (c >= 123 && c <= 126) {
      put(out, src, i, '%', c - 43);  // { | } ~  ->  %P .. %S
    }
    // Control characters, DEL and bytes from 0x80 up are dropped.
  }
  return out;
}

std::string FullAsciiEncode(std::string_view text) { return FullAsciiEncode(text, nullptr); }

}  // namespace code39
