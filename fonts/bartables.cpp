// Writes the encoder's bar patterns and bar heights (code39/patterns.h) as
// JSON for make_barfonts.py, so the fonts draw exactly the bars the pictures,
// the scan check and the tests take from the same table.
//
// Usage: barfont_tables OUT.json
#include <cstdio>
#include <string>

#include "patterns.h"

namespace {

constexpr bool noneNeedsEscaping() {
  for (const code39::BarPattern& p : code39::kBarPatterns)
    if (p.ch == '"' || p.ch == '\\' || p.ch < ' ' || p.ch > '~') return false;
  return true;
}
static_assert(noneNeedsEscaping(), "pattern characters go into JSON strings as they are");

std::string heightsOf(bool humanReadable) {
  std::string json = "{";
  for (char letter = 'A'; letter <= 'F'; ++letter) {
    if (letter != 'A') json += ", ";
    json += std::string("\"") + letter + "\": " + std::to_string(code39::barHeightOf(humanReadable, letter));
  }
  return json + "}";
}

std::string tablesJson() {
  std::string json = "{\n  \"patterns\": [\n";
  for (const code39::BarPattern& p : code39::kBarPatterns) {
    json += std::string("    {\"ch\": \"") + p.ch + "\", \"elements\": \"" + std::string(p.elements) + "\"}";
    json += &p == &code39::kBarPatterns.back() ? "\n" : ",\n";
  }
  json += "  ],\n";
  json += "  \"heights\": {\"standard\": " + heightsOf(false) + ", \"hr\": " + heightsOf(true) + "}\n}\n";
  return json;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: barfont_tables OUT.json\n", stderr);
    return 2;
  }
  const std::string json = tablesJson();
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(json.data(), 1, json.size(), out) == json.size();
  if (std::fclose(out) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
