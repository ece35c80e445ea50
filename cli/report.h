// The command line's one way of telling the user that something went wrong:
// a line "zebrin-encode: <message>" on standard error. Both halves of the
// program use it, so their messages read alike.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The name every message starts with, and --version's first word.
inline constexpr std::string_view kProgram = "zebrin-encode";

// Writes "zebrin-encode: " + message + "\n" to standard error. The message
// is bytes in the terminal's encoding.
void reportError(std::string_view message);

// The messages both halves give.
std::string fontNotFoundMessage(std::string_view family);
// "cannot write PATH: REASON", or without ": REASON" when there is none.
std::string cannotWriteMessage(std::string_view path, std::string_view reason = {});

// Writes text to standard error as it stands (the usage text).
void writeError(std::string_view text);

}  // namespace cli
