// Byte streams for zebrin-encode: a reader over a file descriptor and the
// line and CSV record splitters on top of it, plus the CSV field writer.
//
// Memory stays bounded by the longest line or record, whatever the input size.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace cli {

// Reads a descriptor in blocks. Before it blocks for more input it calls
// beforeWait, so the caller can flush what it has written so far: a file is
// then written in large blocks, and a person or a coprocess typing one line
// at a time gets each answer at once.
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

// Appends field to out, in quotes when it holds '"', ',', CR or LF.
void appendCsvField(std::string& out, std::string_view field);

}  // namespace cli
