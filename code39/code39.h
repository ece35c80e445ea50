// The Code 39 encoding core: character set, check character, Full ASCII
// translation and the encoding steps of the Make command.
//
// Plain C++20 on 8-bit bytes. Nothing here knows about windows, files or
// global state; every function is pure and reports errors as values.
#pragma once

#include <cstddef>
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

// Sum of Code39Value over the text, modulo 43.
int checkValue(std::string_view text);

// Full ASCII translation with the caret notation for control characters.
// Never fails; bytes it cannot translate are left out.
std::string FullAsciiEncode(std::string_view text);

// The same translation, also telling for each output byte which input byte
// produced it (so an error can name the character the user actually typed).
std::string FullAsciiEncode(std::string_view text, std::basic_string<std::size_t>* sourceIndex);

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
MakeResult encodeBarData(std::string_view text, bool fullAscii, bool checksum);

// The message of a failed Make, with the offending byte substituted. Callers
// that know the character as typed build the text themselves.
std::string makeErrorMessage(const MakeResult& result);

inline constexpr std::string_view kNoInputDataMessage = "Error:- no input data";
inline constexpr std::string_view kIllegalCharacterPrefix = "Error: input character \"";
inline constexpr std::string_view kIllegalCharacterSuffix = "\" not legal in bar code 3 of 9";

// The bar-code family for a font type and a size letter 'A'..'F':
// "Stavemark a" .. "Stavemark f", with " HR" for the human readable type.
// Any letter other than A..E counts as F.
std::string BarFontName(bool humanReadable, char sizeLetter);

}  // namespace code39
