/* zebrin39: the Code 39 encoder of Zebrin as a small C interface, for
 * programs that do not link the C++ core (the LibreOffice Calc add-in calls
 * it; any language with a C foreign-function interface can).
 *
 * Every function is pure and thread-safe; it reads its arguments and writes
 * only into the caller's buffer. Text is UTF-8 (or any bytes): it is taken
 * byte by byte, as zebrin-encode takes its input.
 */
#ifndef ZEBRIN39_H
#define ZEBRIN39_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ZEBRIN39_API __attribute__((visibility("default")))
#else
#define ZEBRIN39_API
#endif

/* Option bits. */
#define ZEBRIN39_CHECKSUM 1u   /* append the modulo 43 check character */
#define ZEBRIN39_FULL_ASCII 2u /* translate ASCII text into Full ASCII pairs */

/* Results. */
#define ZEBRIN39_OK 0      /* out holds the answer */
#define ZEBRIN39_REFUSED 1 /* the data cannot be encoded: out holds the message */
#define ZEBRIN39_NO_ROOM 2 /* out is too small: *written is the size it needs */
#define ZEBRIN39_MISUSE 3  /* a null pointer where one is not allowed, or unknown option bits */

/* Room that always holds an answer of zebrin39_encode or zebrin39_check for
 * a text of length bytes and a variant name of variant_length bytes (0 for
 * none): a font string takes at most two characters a byte and five more;
 * a message is under 200 bytes besides the variant name it repeats. */
#define ZEBRIN39_ROOM(length, variant_length) (2 * (size_t)(length) + (size_t)(variant_length) + 256)

/* The font string of text, exactly as zebrin-encode prints it for the same
 * options: "*", the data (or its Full ASCII translation) with "~" for each
 * space, the check character when asked, and "*".
 *
 * variant names an industry variant of Code 39; NULL or "" for plain Code 39.
 *
 * On ZEBRIN39_OK and ZEBRIN39_REFUSED, *written is the length of what went
 * into out (the font string, or the message in UTF-8), and a terminating NUL
 * follows it when there is room for one. A capacity of
 * ZEBRIN39_ROOM(length, strlen(variant)) always holds the answer and its
 * NUL; with less, ZEBRIN39_NO_ROOM says how much is needed. text may be NULL
 * when length is 0; out may be NULL when capacity is 0 (to ask for the
 * size). */
ZEBRIN39_API int zebrin39_encode(const char* text, size_t length, unsigned options, const char* variant, char* out,
                                 size_t capacity, size_t* written);

/* The modulo 43 check character of text (after the Full ASCII translation
 * with ZEBRIN39_FULL_ASCII) as the data character it stands for: a space for
 * the value 38, where a font string has "~". ZEBRIN39_CHECKSUM is implied.
 * Output as for zebrin39_encode. */
ZEBRIN39_API int zebrin39_check(const char* text, size_t length, unsigned options, char* out, size_t capacity,
                                size_t* written);

#ifdef __cplusplus
}
#endif

#endif
