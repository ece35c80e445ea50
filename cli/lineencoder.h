// One line's font string, made with the encoding core, in bounded memory.
//
// A line is encoded whole when it is short. A long one is encoded in pieces
// of about `chunk` bytes, twice: once to learn whether it can be encoded at
// all (nothing may be written for a line that fails) and what its check
// character is, and once more while writing. A line of N bytes so needs its
// N bytes and a piece, not two or three copies of itself.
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

  LineEncoder(bool fullAscii, bool checksum, std::size_t chunk = kDefaultChunk);

  // Encodes text as Make does. False when it cannot be encoded; message()
  // then has the error text.
  bool encode(std::string_view text);
  std::string message() const;

  // Puts "*", the encoded data and "*" of the text last passed to encode(),
  // which succeeded and must still be there.
  void write(Sink& sink);

  // A short line's whole encoded data (without the asterisks), so that the
  // caller can write it without a detour; empty for a line in pieces.
  bool inPieces() const { return inPieces_; }
  std::string_view encoded() const { return made_.barData; }

 private:
  // The end of the piece that starts at start: about chunk_ bytes on, but
  // never between a caret and the byte it takes with it.
  std::size_t pieceEnd(std::size_t start) const;

  bool fullAscii_;
  bool checksum_;
  std::size_t chunk_;
  std::string_view text_;
  code39::MakeResult made_;  // the whole line's result, or a failed piece's
  bool inPieces_ = false;
  char check_ = 0;
};

}  // namespace cli
