// The Code 39 encoding core: character set, check character, Full ASCII
// translation and the encoding steps of the Make command.
//
// Plain C++20 on 8-bit bytes. Nothing here knows about windows, files or
// global state; every function is pure and reports errors as values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace code39 {

// 1 when c is one of the 43 Code 39 data characters, else 0. Bytes are tested
// as signed 8-bit values, so 0x80..0xFF are never members.
int IsCode39Char(char c);

// The Code 39 value 0..42 of a data character. Anything that is not one of the
// other 42 members gives 42, which is exactly the value of '%'.
int Code39Value(char c);

// The font character of a value: the data character itself, '~' for the
// space (38), and '%' for 42 and for every value outside 0..41.
char Code39Char(int value);

// Full ASCII translation with the caret notation for control characters,
// spaces kept as spaces. Never fails; bytes it cannot translate are left out.
// It walks the text as Make's Full ASCII pass does (encodeBarData, below,
// which refuses those bytes instead and names the one typed).
std::string FullAsciiEncode(std::string_view text);

enum class MakeError {
  None,
  NoInputData,       // "Error:- no input data"
  IllegalCharacter,  // "Error: input character "%c" not legal in bar code 3 of 9"
};

struct MakeResult {
  MakeError error = MakeError::None;
  // On success: the encoded data, spaces written as '~', check character
  // appended when asked; never the start/stop asterisks.
  std::string barData;
  // On IllegalCharacter: the first offending byte of the (translated) text,
  // and the index of the input byte it came from.
  char offending = 0;
  std::size_t offendingSource = 0;

  bool ok() const { return error == MakeError::None; }
  // "*" + barData + "*": the text for the result field.
  std::string fontString() const { return "*" + barData + "*"; }
};

// The encoding steps of Make: optional Full ASCII translation, validation,
// sum, spaces to '~', optional check character.
//
// With Full ASCII, a byte that has no place in the table is refused as an
// illegal character rather than left out: a control character (0..31, DEL)
// typed as itself, and any byte from 0x80 up outside a caret pair. Dropping
// them would print a label that reads as something else.
//
// literal (only with fullAscii): every byte 0..127 stands for itself and is
// translated by the whole Full ASCII table, control characters, the caret
// and DEL included; there is no caret notation.
MakeResult encodeBarData(std::string_view text, bool fullAscii, bool checksum, bool literal = false);

// The messages of a failed Make. The window names the character as typed
// (illegalCharacterMessage of it); encode() names a byte of its text the
// same way, through namedCharacterAt.
inline constexpr std::string_view kNoInputDataMessage = "Error:- no input data";

// How a message names a character, in UTF-8 and so that every font draws
// it: a visible character in quotes ("\"b\""); a control character that the
// data field's caret notation enters as that pair with its name
// ("\"^I\" (tab)", "\"^0\" (NUL)", "\"^1\" (ESC)"); any other control
// character, and the characters that draw as nothing (a zero-width space,
// a direction mark), as its code point, with the name of a control
// character ("U+007F (DEL)", "U+0085", "U+200B"). At most 12 bytes.
std::string namedCharacter(char32_t c);

// "Error: input character " + namedCharacter(c) + " not legal in bar code 3 of 9"
std::string illegalCharacterMessage(char32_t c);

// ---------------------------------------------------------------------------
// One whole string, as the command line and the spreadsheet functions take it.

// The Code 39 applications that fix their own data, lengths and check
// character.
enum class Variant {
  None,     // plain Code 39
  Hibc,     // HIBC LIC: "+" flag, HIBCC data, modulo 43 check always
  Code32,   // Italian pharmaceutical code: 9 digits as six base-32 characters
  Vin,      // vehicle identification number: 17 characters, no I, O, Q
  Logmars,  // MIL-STD-1189B: at most 30 characters, check character optional
};

// "" gives None; "hibc", "code32", "vin", "logmars" in any case; nullopt for
// anything else.
std::optional<Variant> variantFromName(std::string_view name);
// The lower-case name of a variant ("" for None).
std::string_view variantName(Variant variant);
// The names variantFromName takes, for messages: "hibc, code32, vin, logmars".
inline constexpr std::string_view kVariantNames = "hibc, code32, vin, logmars";

struct Options {
  bool fullAscii = false;
  bool checksum = false;
  bool literal = false;  // only with fullAscii
  Variant variant = Variant::None;
};

// Options that cannot go together. Decided here only; a front end words
// its own refusal from the kind.
enum class Conflict {
  None,
  LiteralWithoutFullAscii,  // literal input needs Full ASCII
  FullAsciiWithVariant,     // the variants fix their own characters
  ChecksumWithVariant,      // Code 32 and VIN have no modulo 43 check character
};
Conflict conflictOf(const Options& options);

// The conflict as a message such as "Error: literal input needs Full ASCII",
// or empty when the options go together. encode() refuses them with it.
std::string optionsConflict(const Options& options);

// Whether a font string made with these options ends in a modulo 43 check
// character: asked for, or part of the variant (HIBC always has one).
bool hasCheckCharacter(const Options& options);

struct Encoded {
  bool ok = false;
  // On success: "*", the bar data ('~' for a space), "*".
  std::string fontString;
  // On success: the text printed under the bars: the encoded characters
  // with spaces as spaces and the check character, without asterisks; the
  // data as given with Full ASCII; "A" and the nine digits for Code 32.
  std::string humanReadable;
  // On failure: one line, such as
  //   Error: input character "^I" (tab) not legal in bar code 3 of 9
  // The character is named as namedCharacterAt names it.
  std::string message;
  // After an illegal character: what the code accepts, as a sentence without
  // a full stop ("Code 39 accepts 0-9, A-Z, space and - . $ / + %"); empty
  // after other errors.
  std::string accepts;
  // After an illegal character: true when Full ASCII would have encoded it
  // (lower case and punctuation, plain Code 39 only).
  bool fullAsciiEncodes = false;
  // After an illegal character: true when literal input would have encoded
  // it (a control character typed as itself, with the caret notation on).
  bool literalEncodes = false;
};

// Encodes one whole string: the variant's rules, or Make's steps with the
// options, and the start/stop asterisks.
Encoded encode(std::string_view data, const Options& options);

// The same rules for many strings with the same options, which are checked
// once. writeFontString is the quick way for a list: no message is made and
// nothing is allocated; encode() then tells why a string failed.
class Encoder {
 public:
  explicit Encoder(const Options& options);

  const Options& options() const { return options_; }
  // Empty when the options go together; otherwise what every string fails
  // with.
  const std::string& conflict() const { return conflict_; }

  // The most writeFontString can write for data of size bytes.
  static std::size_t fontStringCapacity(std::size_t size) { return 2 * size + 8; }
  // Writes the font string of data ("*" ... "*") to out, which has room for
  // fontStringCapacity(data.size()), and returns its length; 0 when the
  // data cannot be encoded.
  std::size_t writeFontString(std::string_view data, char* out) const;

  // The whole answer, with the message of a failure.
  Encoded encode(std::string_view data) const;

 private:
  Options options_;
  std::string conflict_;
};

// The modulo 43 check character of finished bar data (font characters,
// '~' for a space), fed piece by piece if need be: what the variants and the
// command line's long lines append. Make sums as it writes and shares the
// rule with it.
class CheckAccumulator {
 public:
  void add(std::string_view barData);
  char character() const;

 private:
  unsigned long long sum_ = 0;
};
char checkCharacter(std::string_view barData);

// The character that starts at byte index of text, named as
// namedCharacter names it: a byte from 0x80 up as the UTF-8 character it
// starts, or as "\"\\xHH\"" when it starts none. encode()'s messages name
// characters this way; it is declared here so the fuzz target can check that
// every byte of any text gets a name.
std::string namedCharacterAt(std::string_view text, std::size_t index);

// The bar-code family for a font type and a size letter 'A'..'F':
// "Stavemark a" .. "Stavemark f", with " HR" for the human readable type.
// Any letter other than A..E counts as F.
std::string BarFontName(bool humanReadable, char sizeLetter);

// The sample's defaults, the window's first choice and what the command line
// takes when not told: size letter D at 22 points.
inline constexpr char kDefaultSizeLetter = 'D';
inline constexpr int kDefaultPointSize = 22;

}  // namespace code39
