#include "ansi.h"

namespace platform {

AnsiText toAnsi(const QString& text) {
  AnsiText out;
  const QList<uint> ucs4 = text.toUcs4();
  out.bytes.reserve(static_cast<std::size_t>(ucs4.size()));
  out.characters.reserve(ucs4.size());
  for (const uint c : ucs4) {
    out.bytes += static_cast<char>(c <= 0xFF ? c : 0x80 | (c & 0x7F));
    out.characters.append(static_cast<char32_t>(c));
  }
  return out;
}

}  // namespace platform
