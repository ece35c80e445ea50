// The reader Check scanning reads its drawings back with (zxing-cpp), kept
// in a module of its own, zebrin-scanreader.so, beside the programs that
// check scanning. The programs load it when a check first asks for
// it rather than at every start, where the decoder library alone would
// cost half a megabyte of memory that most runs never use.
//
// The module's one entry point is plain C, so the program and the module
// share no C++ types across the seam.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The symbol the program looks up.
#define ZEBRIN_SCANREADER_ENTRY "zebrin_read_code39"

enum {
  ZEBRIN_SCANREADER_FULL_ASCII = 1,  // read the pairs back as Full ASCII
  ZEBRIN_SCANREADER_CHECKSUM = 2,    // the last character is a check character
};

// Reads a Code 39 symbol from an 8-bit grey image (`stride` bytes a row).
// Returns -1 when nothing reads; otherwise the length in bytes of the text
// read (UTF-8), of which the first `capacity` bytes are copied to `text`
// (no terminating zero). A caller with too small a buffer asks again.
typedef int (*ZebrinReadCode39)(const unsigned char* grey, int width, int height, int stride, int flags, char* text,
                                int capacity);

#ifdef __cplusplus
}
#endif
