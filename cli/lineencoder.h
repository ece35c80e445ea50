// One line's font string, made with the encoding core, in bounded memory.
//
// A line is encoded whole, by the core's one entry point, when it is short
// or when a variant rules it (those have short data). A long plain line is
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
  const code39::Encoded& failure() const { return made_; }

  // Puts the font string of the text last passed to encode(), which
  // succeeded and must still be there.
  void write(Sink& sink);

 private:
  // The end of the piece that starts at start: about chunk_ bytes on, but
  // never between a caret and the byte it takes with it.
  std::size_t pieceEnd(std::size_t start) const;
  bool encodeInPieces();

  code39::Options options_;
  std::size_t chunk_;
  std::string_view text_;
  code39::Encoded made_;  // the whole line's result, or a failed piece's
  bool inPieces_ = false;
  char check_ = 0;
};

}  // namespace cli
