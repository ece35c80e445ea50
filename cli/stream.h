// Byte streams for zebrin-encode: a reader over a file descriptor and the
// line and CSV record splitters on top of it, plus the CSV field writer.
//
// Memory stays bounded by the longest line or record, whatever the input size.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "lineencoder.h"

namespace cli {

// Writes a descriptor in large blocks. A write error is kept, not thrown:
// the rest of the output is dropped and the caller reports it at the end.
class ByteWriter final : public Sink {
 public:
  explicit ByteWriter(int fd) : fd_(fd) {}
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;
  ~ByteWriter() { flush(); }

  void put(std::string_view text) override {
    if (text.size() <= sizeof buf_ - used_) {
      std::memcpy(buf_ + used_, text.data(), text.size());
      used_ += text.size();
    } else {
      putLarge(text);
    }
  }
  // Room for size bytes in the buffer, to be written in place and then
  // taken with advance(); null when size is more than the buffer holds.
  char* room(std::size_t size) {
    if (size > sizeof buf_ - used_) {
      if (size > sizeof buf_) return nullptr;
      flush();
    }
    return buf_ + used_;
  }
  void advance(std::size_t size) { used_ += size; }
  // Writes out what is buffered; false once any write has failed.
  bool flush();
  // The errno of the first failed write, or 0.
  int error() const { return error_; }

 private:
  void putLarge(std::string_view text);
  void writeAll(const char* data, std::size_t size);

  int fd_;
  int error_ = 0;
  std::size_t used_ = 0;
  char buf_[64 * 1024];
};

// Reads a descriptor in blocks. When the next read would wait for more
// input it first calls beforeWait, so the caller can flush what it has
// written so far: a file is then written in large blocks, and a person or a
// coprocess typing one line at a time gets each answer at once.
class ByteReader {
 public:
  ByteReader(int fd, std::function<void()> beforeWait);

  // The next byte, or -1 at end of input. Throws std::system_error on a
  // read error.
  int get() {
    if (pos_ == end_ && !refill()) return -1;
    return static_cast<unsigned char>(buf_[pos_++]);
  }
  int peek() {
    if (pos_ == end_ && !refill()) return -1;
    return static_cast<unsigned char>(buf_[pos_]);
  }
  // Appends bytes up to (not including) the next '\n' to out and consumes the
  // '\n'. False when the input ended before any byte or newline was seen.
  bool getLine(std::string& out);
  // The same, but a line that lies whole in the buffer is returned as a view
  // into it (valid until the next call) without being copied; longer lines
  // are gathered in storage.
  bool nextLine(std::string& storage, std::string_view& line);

 private:
  bool refill();

  int fd_;
  std::function<void()> beforeWait_;
  char buf_[64 * 1024];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
};

// One CSV record as read: its fields, the input line it starts on, and
// whether its input ended inside a quoted field.
struct CsvRecord {
  std::string fields[2];  // the first field, and the second when there is one
  std::size_t fieldCount = 0;
  std::size_t line = 0;
  bool unterminatedQuote = false;
};

// Splits RFC 4180 records: fields separated by ',', records by "\n" or
// "\r\n"; a field that starts with '"' is quoted, may hold ',', CR and LF,
// and writes '"' as '""'. Only the first two fields are kept: more than one
// field is an error for the caller, and a count is enough to report it.
class CsvReader {
 public:
  explicit CsvReader(ByteReader& in) : in_(in) {}
  // False at end of input, when no further record starts.
  bool next(CsvRecord& record);

 private:
  ByteReader& in_;
  std::size_t line_ = 1;
};

// Puts field, in quotes when it holds '"', ',', CR or LF.
void putCsvField(Sink& out, std::string_view field);

}  // namespace cli
