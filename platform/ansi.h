// The one place where the program's Unicode text meets the encoding core's
// 8-bit bytes.
#pragma once

#include <QList>
#include <QString>
#include <string>

namespace platform {

struct AnsiText {
  std::string bytes;           // one byte per character
  QList<char32_t> characters;  // the character each byte stands for, as typed
};

// U+0000..U+00FF become that byte. Every other character becomes a byte from
// 0x80 up (never '?', which would be a legal-looking stand-in), so the core
// rejects or drops it as it does any byte outside ASCII; `characters` keeps
// the original, so a message can name what the user typed.
AnsiText toAnsi(const QString& text);

}  // namespace platform
