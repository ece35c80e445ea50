// One whole string to its font string: the options of Make, or the rules of
// one of the Code 39 applications (HIBC LIC, Code 32, VIN, LOGMARS), with the
// messages a person reads when the data does not fit.
#include <array>
#include <cctype>
#include <utility>

#include "code39.h"
#include "tables.h"

namespace code39 {
namespace {

constexpr std::string_view kCode39Accepts = "Code 39 accepts 0-9, A-Z, space and - . $ / + %";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool isAlnum(char c) {
  return isDigit(c) || isUpper(c);
}

std::string fontForm(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == ' ') c = '~';
  return out;
}

std::string plainForm(std::string_view barData) {
  std::string out(barData);
  for (char& c : out)
    if (c == '~') c = ' ';
  return out;
}

Encoded failed(std::string message) {
  Encoded e;
  e.message = std::move(message);
  return e;
}

std::string illegalMessage(std::string_view named) {
  return "Error: input character " + std::string(named) + " not legal in bar code 3 of 9";
}

Encoded illegal(std::string_view text, std::size_t index, std::string_view accepts, bool fullAsciiEncodes = false) {
  Encoded e = failed(illegalMessage(namedCharacterAt(text, index)));
  e.accepts = std::string(accepts);
  e.fullAsciiEncodes = fullAsciiEncodes;
  return e;
}

Encoded succeeded(std::string_view barData, std::string humanReadable) {
  Encoded e;
  e.ok = true;
  e.fontString.reserve(barData.size() + 2);
  e.fontString += '*';
  e.fontString += barData;
  e.fontString += '*';
  e.humanReadable = std::move(humanReadable);
  return e;
}

// The first byte of text that is no Code 39 data character, or npos.
std::size_t firstIllegal(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!IsCode39Char(text[i])) return i;
  return std::string_view::npos;
}

// Printable ASCII that plain Code 39 lacks: Full ASCII writes it as a pair.
bool fullAsciiWouldEncode(char c) {
  return c > ' ' && c < 127 && c != '^';
}

// Make's steps with the options, as the window and the plain command line
// do them.
Encoded encodeMake(std::string_view data, const Options& o) {
  const MakeResult made = encodeBarData(data, o.fullAscii, o.checksum, o.literal);
  if (made.error == MakeError::NoInputData) return failed(std::string(kNoInputDataMessage));
  if (made.error == MakeError::IllegalCharacter) {
    const std::size_t at = made.offendingSource;
    const auto byte = static_cast<unsigned char>(data[at]);
    if (!o.fullAscii) return illegal(data, at, kCode39Accepts, fullAsciiWouldEncode(static_cast<char>(byte)));
    if (byte >= 0x80) return illegal(data, at, "Full ASCII covers the ASCII characters 0 to 127 only");
    if (!o.literal && at > 0 && data[at - 1] == '^' && byte >= ' ' && byte < 127)
      return illegal(data, at, "after \"^\" comes a capital letter or a digit (\"^I\" is tab, \"^0\" NUL, \"^1\" ESC)");
    Encoded e = illegal(data, at,
                        "Full ASCII takes a control character as \"^\" and a letter (\"^I\" is tab, \"^M\" "
                        "carriage return, \"^0\" NUL, \"^1\" ESC)");
    e.literalEncodes = !o.literal;
    return e;
  }
  std::string readable = o.fullAscii ? std::string(data) : plainForm(made.barData);
  return succeeded(made.barData, std::move(readable));
}

// Plain Code 39 characters only, with a check character when asked: the
// shared ground of HIBC and LOGMARS.
Encoded encodeChecked(std::string_view data, bool checksum) {
  if (data.empty()) return failed(std::string(kNoInputDataMessage));
  if (const std::size_t at = firstIllegal(data); at != std::string_view::npos) return illegal(data, at, kCode39Accepts);
  std::string bar = fontForm(data);
  if (checksum) bar += checkCharacter(bar);
  return succeeded(bar, plainForm(bar));
}

// HIBC LIC (ANSI/HIBC Supplier Labeling Standard). The data comes without
// its "+" flag, which is added, and without the check character, which is
// always computed over the flag and the data. Primary data is a labeler
// code of four characters beginning with a letter, a product number of 1 to
// 18 and a unit-of-measure digit, optionally followed by "/" and secondary
// data; secondary data on its own begins with a five-digit date or "$".
Encoded encodeHibc(std::string_view data) {
  if (data.empty()) return failed(std::string(kNoInputDataMessage));
  if (const std::size_t at = firstIllegal(data); at != std::string_view::npos) return illegal(data, at, kCode39Accepts);
  if (isUpper(data[0])) {
    const std::string_view primary = data.substr(0, data.find('/'));
    bool alnum = true;
    for (const char c : primary) alnum = alnum && isAlnum(c);
    if (!alnum || primary.size() < 6 || primary.size() > 23 || !isDigit(primary.back()))
      return failed(
          "Error: HIBC primary data is a labeler code of four letters or digits beginning with a letter, a product "
          "number of 1 to 18 letters or digits and a unit-of-measure digit");
  } else if (isDigit(data[0])) {
    if (data.size() < 5 || !isDigit(data[1]) || !isDigit(data[2]) || !isDigit(data[3]) || !isDigit(data[4]))
      return failed("Error: HIBC secondary data begins with a five-digit date (YYJJJ) or \"$\"");
  } else if (data[0] != '$') {
    return failed(
        "Error: HIBC data begins with a labeler code (a letter) or with secondary data (a digit or \"$\"); the \"+\" "
        "flag is added");
  }
  // The flag first, then the data; appended, not prefixed, so that the
  // string is built in one allocation.
  std::string bar;
  bar.reserve(data.size() + 2);
  bar += '+';
  for (const char c : data) bar += detail::fontChar(c);
  bar += checkCharacter(bar);
  return succeeded(bar, plainForm(bar));
}

// The check digit of an Italian pharmaceutical code's first eight digits:
// the digits in odd places as they are, those in even places doubled with
// the digits of the product added, all modulo 10.
char code32CheckDigit(std::string_view eight) {
  int sum = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const int d = eight[i] - '0';
    sum += (i % 2 == 0) ? d : (2 * d) / 10 + (2 * d) % 10;
  }
  return static_cast<char>('0' + sum % 10);
}

// Code 32: eight digits (the check digit is added) or nine (it is verified),
// written as a number in base 32 with six characters of the digits and the
// consonants. No modulo 43 check character; the text under the bars is "A"
// and the nine digits.
Encoded encodeCode32(std::string_view data) {
  constexpr std::string_view kAccepts = "Code 32 takes 8 or 9 digits, without the leading \"A\"";
  if (data.empty()) return failed(std::string(kNoInputDataMessage));
  for (std::size_t i = 0; i < data.size(); ++i)
    if (!isDigit(data[i])) return illegal(data, i, kAccepts);
  if (data.size() != 8 && data.size() != 9)
    return failed("Error: Code 32 takes 8 or 9 digits, not " + std::to_string(data.size()));
  const char check = code32CheckDigit(data);
  if (data.size() == 9 && data[8] != check)
    return failed("Error: Code 32 check digit \"" + std::string(1, data[8]) + "\" is wrong, it should be \"" +
                  std::string(1, check) + "\"");
  const std::string nine = std::string(data.substr(0, 8)) + check;
  constexpr std::string_view kBase32 = "0123456789BCDFGHJKLMNPQRSTUVWXYZ";
  unsigned long number = std::stoul(nine);
  std::string bar(6, '0');
  for (int i = 5; i >= 0; --i, number /= 32) bar[static_cast<std::size_t>(i)] = kBase32[number % 32];
  return succeeded(bar, "A" + nine);
}

// The weight of each position and the value of each character in the VIN
// check digit (49 CFR 565.15).
constexpr std::array<int, 17> kVinWeights = {8, 7, 6, 5, 4, 3, 2, 10, 0, 9, 8, 7, 6, 5, 4, 3, 2};

int vinValue(char c) {
  if (isDigit(c)) return c - '0';
  constexpr std::string_view kLetters = "ABCDEFGHJKLMNPRSTUVWXYZ";
  constexpr std::array<int, 23> kValues = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 7, 9, 2, 3, 4, 5, 6, 7, 8, 9};
  return kValues[kLetters.find(c)];
}

char vinCheckDigit(std::string_view vin) {
  int sum = 0;
  for (std::size_t i = 0; i < 17; ++i) sum += vinValue(vin[i]) * kVinWeights[i];
  const int r = sum % 11;
  return r == 10 ? 'X' : static_cast<char>('0' + r);
}

// VIN (ISO 3779, 49 CFR 565): 17 digits and capital letters but I, O and Q,
// no modulo 43 check character. The check digit in position 9 is required
// of vehicles for North America, whose manufacturer codes begin with 1 to
// 5, and is verified for them; elsewhere that position is free.
Encoded encodeVin(std::string_view data) {
  constexpr std::string_view kAccepts = "a VIN takes 0-9 and A-Z except I, O and Q";
  if (data.empty()) return failed(std::string(kNoInputDataMessage));
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (!isAlnum(c) || c == 'I' || c == 'O' || c == 'Q') return illegal(data, i, kAccepts);
  }
  if (data.size() != 17) return failed("Error: a VIN has 17 characters, not " + std::to_string(data.size()));
  if (data[0] >= '1' && data[0] <= '5') {
    const char check = vinCheckDigit(data);
    if (data[8] != check)
      return failed("Error: VIN check digit \"" + std::string(1, data[8]) + "\" is wrong, it should be \"" +
                    std::string(1, check) + "\"");
  }
  return succeeded(data, std::string(data));
}

// LOGMARS (MIL-STD-1189B): plain Code 39, at most 30 characters with the
// optional check character counted.
Encoded encodeLogmars(std::string_view data, bool checksum) {
  const std::size_t limit = checksum ? 29 : 30;
  if (data.size() > limit)
    return failed("Error: LOGMARS takes at most 30 characters" +
                  std::string(checksum ? " with the check character, so 29 of data" : "") + ", not " +
                  std::to_string(data.size()));
  return encodeChecked(data, checksum);
}

// Each variant's name on the command line and in messages.
struct VariantNames {
  Variant variant;
  std::string_view name;     // lower case, as variantFromName takes it
  std::string_view display;  // as a message names it
};
constexpr std::array<VariantNames, 5> kVariantTable = {{
    {Variant::None, "", "Code 39"},
    {Variant::Hibc, "hibc", "HIBC"},
    {Variant::Code32, "code32", "Code 32"},
    {Variant::Vin, "vin", "a VIN"},
    {Variant::Logmars, "logmars", "LOGMARS"},
}};

// kVariantNames lists the table's names, in its order.
constexpr bool listsTheTable(std::string_view list) {
  for (std::size_t i = 1; i < kVariantTable.size(); ++i) {
    const std::string_view name = kVariantTable[i].name;
    if (!list.starts_with(name)) return false;
    list.remove_prefix(name.size());
    if (i + 1 < kVariantTable.size()) {
      if (!list.starts_with(", ")) return false;
      list.remove_prefix(2);
    }
  }
  return list.empty();
}
static_assert(listsTheTable(kVariantNames));

const VariantNames& namesOf(Variant v) {
  for (const VariantNames& names : kVariantTable)
    if (names.variant == v) return names;
  return kVariantTable[0];
}

std::string_view displayName(Variant v) {
  return namesOf(v).display;
}

}  // namespace

std::optional<Variant> variantFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const VariantNames& names : kVariantTable)
    if (lower == names.name) return names.variant;
  return std::nullopt;
}

std::string_view variantName(Variant variant) {
  return namesOf(variant).name;
}

Conflict conflictOf(const Options& o) {
  if (o.literal && !o.fullAscii) return Conflict::LiteralWithoutFullAscii;
  if (o.variant == Variant::None) return Conflict::None;
  if (o.fullAscii) return Conflict::FullAsciiWithVariant;
  if (o.checksum && (o.variant == Variant::Code32 || o.variant == Variant::Vin)) return Conflict::ChecksumWithVariant;
  return Conflict::None;
}

std::string optionsConflict(const Options& o) {
  switch (conflictOf(o)) {
    case Conflict::None:
      break;
    case Conflict::LiteralWithoutFullAscii:
      return "Error: literal input needs Full ASCII";
    case Conflict::FullAsciiWithVariant:
      return "Error: " + std::string(displayName(o.variant)) + " does not use Full ASCII";
    case Conflict::ChecksumWithVariant:
      return "Error: " + std::string(displayName(o.variant)) + " has no modulo 43 check character";
  }
  return {};
}

bool hasCheckCharacter(const Options& o) {
  return o.variant == Variant::Hibc || (o.checksum && conflictOf(o) == Conflict::None);
}

Encoder::Encoder(const Options& options) : options_(options), conflict_(optionsConflict(options)) {}

std::size_t Encoder::writeFontString(std::string_view data, char* out) const {
  if (!conflict_.empty()) return 0;
  if (options_.variant != Variant::None) {
    // The variants take short data and have rules of their own.
    const Encoded e = encode(data);
    if (!e.ok) return 0;
    e.fontString.copy(out, e.fontString.size());
    return e.fontString.size();
  }
  const std::size_t length = detail::writeBarData(data, options_, out + 1);
  if (length == 0) return 0;
  out[0] = '*';
  out[length + 1] = '*';
  return length + 2;
}

Encoded Encoder::encode(std::string_view data) const {
  if (!conflict_.empty()) return failed(conflict_);
  switch (options_.variant) {
    case Variant::None:
      return encodeMake(data, options_);
    case Variant::Hibc:
      return encodeHibc(data);
    case Variant::Code32:
      return encodeCode32(data);
    case Variant::Vin:
      return encodeVin(data);
    case Variant::Logmars:
      return encodeLogmars(data, options_.checksum);
  }
  return failed(std::string(kNoInputDataMessage));
}

Encoded encode(std::string_view data, const Options& options) {
  return Encoder(options).encode(data);
}

void CheckAccumulator::add(std::string_view barData) {
  for (const char c : barData) sum_ += static_cast<unsigned>(c == '~' ? 38 : Code39Value(c));
}

char CheckAccumulator::character() const {
  return detail::checkCharacterOfSum(sum_);
}

char checkCharacter(std::string_view barData) {
  CheckAccumulator check;
  check.add(barData);
  return check.character();
}

namespace {

// The ASCII control characters as a message names them. Those that the
// caret notation enters (NUL as "^0", 1 to 26 as "^A" to "^Z", ESC as
// "^1") show that pair, the way to type them; the others have no pair.
struct ControlName {
  const char* pair;
  const char* name;
};
// clang-format off
constexpr std::array<ControlName, 32> kControlNames = {{
    {"^0", "NUL"}, {"^A", "SOH"}, {"^B", "STX"}, {"^C", "ETX"},  // 0..3
    {"^D", "EOT"}, {"^E", "ENQ"}, {"^F", "ACK"}, {"^G", "BEL"},  // 4..7
    {"^H", "BS"},  {"^I", "tab"}, {"^J", "LF"},  {"^K", "VT"},   // 8..11
    {"^L", "FF"},  {"^M", "CR"},  {"^N", "SO"},  {"^O", "SI"},   // 12..15
    {"^P", "DLE"}, {"^Q", "DC1"}, {"^R", "DC2"}, {"^S", "DC3"},  // 16..19
    {"^T", "DC4"}, {"^U", "NAK"}, {"^V", "SYN"}, {"^W", "ETB"},  // 20..23
    {"^X", "CAN"}, {"^Y", "EM"},  {"^Z", "SUB"}, {"^1", "ESC"},  // 24..27
    {"", "FS"},    {"", "GS"},    {"", "RS"},    {"", "US"},     // 28..31
}};
// clang-format on

// Characters that draw as nothing or act on their neighbours: C1 controls,
// the soft hyphen, joiners, direction marks and isolates, line and
// paragraph separators, variation selectors, the byte order mark, the
// interlinear annotation marks and the tags.
bool drawsAsNothing(char32_t c) {
  constexpr std::array<std::pair<char32_t, char32_t>, 14> kRanges = {{
      {0x0080, 0x009F},
      {0x00AD, 0x00AD},
      {0x034F, 0x034F},
      {0x061C, 0x061C},
      {0x180B, 0x180F},
      {0x200B, 0x200F},
      {0x2028, 0x202E},
      {0x2060, 0x206F},
      {0xFE00, 0xFE0F},
      {0xFEFF, 0xFEFF},
      {0xFFF0, 0xFFFB},
      {0xD800, 0xDFFF},
      {0xE0000, 0xE0FFF},
      {0x110000, 0xFFFFFFFF},
  }};
  for (const auto& [first, last] : kRanges)
    if (c >= first && c <= last) return true;
  return false;
}

std::string codePoint(char32_t c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  for (char32_t v = c; v != 0 || digits.size() < 4; v >>= 4) digits.insert(digits.begin(), kHex[v & 15]);
  return "U+" + digits;
}

std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Built by appending: g++ 12's -Wrestrict misreads "\"" + std::string(s).
std::string quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

}  // namespace

std::string namedCharacter(char32_t c) {
  if (c < kControlNames.size()) {
    const ControlName& control = kControlNames[c];
    std::string named = *control.pair ? quoted(control.pair) : codePoint(c);
    named += " (";
    named += control.name;
    named += ')';
    return named;
  }
  if (c == 0x7F) return codePoint(c) + " (DEL)";
  if (drawsAsNothing(c)) return codePoint(c);
  return quoted(utf8(c));
}

std::string illegalCharacterMessage(char32_t c) {
  return illegalMessage(namedCharacter(c));
}

std::string namedCharacterAt(std::string_view text, std::size_t index) {
  if (index >= text.size()) return {};
  const auto c = static_cast<unsigned char>(text[index]);
  if (c < 0x80) return namedCharacter(c);
  // The UTF-8 character that starts here, when one does.
  const std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  bool whole = length > 0 && index + length <= text.size();
  for (std::size_t k = 1; whole && k < length; ++k)
    whole = (static_cast<unsigned char>(text[index + k]) & 0xC0) == 0x80;
  if (whole) {
    const auto second = static_cast<unsigned char>(text[index + 1]);
    // No overlong forms, surrogates or code points past U+10FFFF.
    whole = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0) && !(c == 0xF0 && second < 0x90) &&
            !(c == 0xF4 && second >= 0x90);
  }
  if (whole) {
    char32_t decoded = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < length; ++k)
      decoded = (decoded << 6) | (static_cast<unsigned char>(text[index + k]) & 0x3F);
    return namedCharacter(decoded);
  }
  constexpr char kHex[] = "0123456789ABCDEF";
  return quoted(std::string{'\\', 'x', kHex[c >> 4], kHex[c & 15]});
}

}  // namespace code39
