// The encoding pipeline on any bytes, with every combination of the two
// options. Make's one pass is checked against FullAsciiEncode (the same
// walker, leaving out what Make refuses) and against the check character
// of the finished bar data, summed character by character.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "code39.h"

namespace {

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_code39: %s\n", what);
    std::abort();
  }
}

// The characters a font string may hold between its asterisks: the 43 data
// characters, with '~' standing for the space.
bool isFontChar(char c) {
  return c == '~' || (c != ' ' && code39::IsCode39Char(c));
}

std::string spacesAsTilde(std::string s) {
  for (char& c : s)
    if (c == ' ') c = '~';
  return s;
}

void checkTranslation(std::string_view text) {
  const std::string out = code39::FullAsciiEncode(text);
  require(out.size() <= 2 * text.size(), "at most two characters per byte");
}

// Where the caret translation has to refuse the text, worked out apart from
// the encoder: a byte the table has no entry for (a control character, DEL,
// a byte from 0x80 up) outside a caret pair, or a byte behind a caret that
// is no data character. npos when nothing is refused.
std::size_t firstRefused(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '^') {
      if (i + 1 == text.size()) break;
      const char d = text[++i];
      if ((d < '0' || d > '9') && !code39::IsCode39Char(d)) return i;
      continue;
    }
    if (c < 32 || c >= 127) return i;
  }
  return std::string_view::npos;
}

void checkMake(std::string_view text, bool fullAscii, bool checksum) {
  const code39::MakeResult r = code39::encodeBarData(text, fullAscii, checksum);
  const std::string translated = fullAscii ? code39::FullAsciiEncode(text) : std::string(text);
  switch (r.error) {
    case code39::MakeError::None: {
      require(!r.barData.empty(), "a result is never empty");
      require(!fullAscii || firstRefused(text) == std::string_view::npos, "nothing is left out without a word");
      for (char c : r.barData) require(isFontChar(c), "every result byte is a font character");
      require(r.fontString() == "*" + r.barData + "*", "font string wraps the data in asterisks");
      std::string body = r.barData;
      if (checksum) {
        body.pop_back();
        require(r.barData.back() == code39::checkCharacter(body), "check character agrees with the sum");
      }
      require(body == spacesAsTilde(translated), "result is the translated text with '~' for spaces");
      break;
    }
    case code39::MakeError::NoInputData:
      require(translated.empty(), "no input data only when nothing is left to encode");
      require(r.barData.empty(), "no data after a failure");
      break;
    case code39::MakeError::IllegalCharacter: {
      require(r.barData.empty(), "no data after a failure");
      require(!code39::IsCode39Char(r.offending), "the offending byte is no Code 39 character");
      require(r.offendingSource < text.size() && text[r.offendingSource] == r.offending,
              "the offending byte is the one typed");
      // It is the first byte that cannot be encoded.
      std::size_t first = 0;
      if (fullAscii) {
        first = firstRefused(text);
      } else {
        while (first < text.size() && code39::IsCode39Char(text[first])) ++first;
      }
      require(first == r.offendingSource, "the first illegal byte is named");
      break;
    }
  }
}

// The whole-string entry point, every option and variant: it never
// crashes, a success is a font string of font characters, plain Code 39 and
// Full ASCII agree with Make's steps, literal input fails exactly on a byte
// from 0x80 up, and every failure has a message.
void checkEncode(std::string_view text) {
  using code39::Variant;
  for (const Variant variant : {Variant::None, Variant::Hibc, Variant::Code32, Variant::Vin, Variant::Logmars})
    for (const bool fullAscii : {false, true})
      for (const bool literal : {false, true})
        for (const bool checksum : {false, true}) {
          const code39::Options options{fullAscii, checksum, literal, variant};
          const code39::Encoded e = code39::encode(text, options);
          if (!e.ok) {
            require(e.message.starts_with("Error"), "a failure has an error message");
            require(e.fontString.empty(), "no font string after a failure");
            continue;
          }
          require(code39::optionsConflict(options).empty(), "options that conflict never succeed");
          require(e.fontString.size() >= 3 && e.fontString.front() == '*' && e.fontString.back() == '*',
                  "a font string is wrapped in asterisks");
          for (std::size_t i = 1; i + 1 < e.fontString.size(); ++i)
            require(isFontChar(e.fontString[i]), "every character between the asterisks is a font character");
          require(!e.humanReadable.empty(), "a success has its text for under the bars");
          if (variant != Variant::None) continue;
          const code39::MakeResult made = code39::encodeBarData(text, fullAscii, checksum, literal && fullAscii);
          require(made.ok() && e.fontString == made.fontString(), "the entry point makes what Make makes");
          if (literal) {
            bool ascii = true;
            for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 128;
            require(ascii, "literal input succeeds only on ASCII");
          }
        }
  for (std::size_t i = 0; i < text.size() && i < 64; ++i)
    require(!code39::namedCharacterAt(text, i).empty(), "every byte can be named");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkTranslation(text);
  for (bool fullAscii : {false, true})
    for (bool checksum : {false, true}) checkMake(text, fullAscii, checksum);
  checkEncode(text);
  return 0;
}
