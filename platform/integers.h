// The two conversions of text to a whole number, side by side: what the
// user types into a field (StrToInt) and a value in a profile file
// (profileInteger). Both give a signed 32-bit number and take hexadecimal
// as its 32-bit pattern ("0xFFFFFFFF" is -1); they differ where the two
// kinds of text differ:
//
//                        StrToInt                profileInteger
//   blanks in front      skipped                 refused
//   sign                 + or -, also before     + or -, before decimal
//                        hexadecimal ("-$10")    digits only
//   hexadecimal after    "$", "0x" or "0X"       "0x" or "0X"
//   anything else        throws Error            no number (the caller's
//                                                default)
#pragma once

#include <QString>
#include <optional>

namespace platform {

// Whole-number conversion with the classic rules: optional blanks in front,
// an optional sign, decimal digits, or hexadecimal after "$" or "0x"; the
// result must fit 32 bits. Anything else throws
// Error("'<text>' is not a valid integer value").
int StrToInt(const QString& text);

// A profile file's integer: signed 32-bit decimal, or, in a text of more
// than two characters that starts with "0x" or "0X", hexadecimal. Nothing
// else is a number.
std::optional<int> profileInteger(const QString& text);

}  // namespace platform
