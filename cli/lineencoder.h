// One line's font string, made with the encoding core, in bounded memory.
//
// The options are checked once, by the core's Encoder; a line that is short
// or ruled by a variant (those have short data) is then written whole into
// a buffer kept from line to line, and only a line that fails gets its
// message made. A long plain line is
// encoded in pieces of about `chunk` bytes, twice: once to learn whether it
// can be encoded at all (nothing may be written for a line that fails) and
// what its check character is, and once more while writing. A line of N
// bytes so needs its N bytes and a piece, not two or three copies of itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "code39.h"

namespace cli {

// Where font strings go.
class Sink {
 public:
  virtual void put(std::string_view text) = 0;

 protected:
  ~Sink() = default;
};

class LineEncoder {
 public:
  static constexpr std::size_t kDefaultChunk = 256 * 1024;

  explicit LineEncoder(const code39::Options& options, std::size_t chunk = kDefaultChunk);

  // Encodes text as Make does, or by the variant's rules. False when it
  // cannot be encoded; failure() then tells why.
  bool encode(std::string_view text);
  // The failed line's message, what the code accepts and whether Full ASCII
  // or literal input would have encoded the character.
  const code39::Encoded& failure() const { return failure_; }

  // The options, checked once: the quick way for a short line is
  // core().writeFontString straight into the output.
  const code39::Encoder& core() const { return core_; }

  // Puts the font string of the text last passed to encode(), which
  // succeeded and must still be there.
  void write(Sink& sink);

 private:
  // The end of the piece that starts at start: about chunk_ bytes on, but
  // never between a caret and the byte it takes with it.
  std::size_t pieceEnd(std::size_t start) const;
  bool encodeInPieces();
  // One piece's bar data, without the check character.
  code39::MakeResult barDataOf(std::string_view piece) const;

  code39::Encoder core_;
  std::size_t chunk_;
  std::string_view text_;
  std::string whole_;  // a whole line's font string: its first wholeSize_ bytes
  std::size_t wholeSize_ = 0;
  code39::Encoded failure_;  // the failed line's report
  bool inPieces_ = false;
  char check_ = 0;
};

}  // namespace cli
