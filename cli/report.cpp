#include "report.h"

#include <cstdio>

namespace cli {

void writeError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void reportError(std::string_view message) {
  std::string line(kProgram);
  line += ": ";
  line += message;
  line += '\n';
  writeError(line);
}

std::string fontNotFoundMessage(std::string_view family) {
  return "the bar-code font \"" + std::string(family) + "\" was not found beside the program";
}

std::string cannotWriteMessage(std::string_view path, std::string_view reason) {
  std::string message = "cannot write " + std::string(path);
  if (!reason.empty()) message += ": " + std::string(reason);
  return message;
}

}  // namespace cli
