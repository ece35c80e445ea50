#include "stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace cli {

void ByteWriter::putLarge(std::string_view text) {
  flush();
  if (text.size() < sizeof buf_) {
    std::memcpy(buf_, text.data(), text.size());
    used_ = text.size();
  } else {
    writeAll(text.data(), text.size());
  }
}

bool ByteWriter::flush() {
  writeAll(buf_, used_);
  used_ = 0;
  return error_ == 0;
}

void ByteWriter::writeAll(const char* data, std::size_t size) {
  while (size > 0 && error_ == 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      error_ = errno;
    }
  }
}

namespace {

// True when a read would return at once: data, end of input or an error.
// A regular file always is.
bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    const int n = ::poll(&p, 1, 0);
    if (n >= 0) return n > 0;
    if (errno != EINTR) return true;  // let read() tell what is wrong
  }
}

}  // namespace

ByteReader::ByteReader(int fd, std::function<void()> beforeWait) : fd_(fd), beforeWait_(std::move(beforeWait)) {}

bool ByteReader::refill() {
  if (eof_) return false;
  if (beforeWait_ && !readable(fd_)) beforeWait_();
  for (;;) {
    const ssize_t n = ::read(fd_, buf_, sizeof buf_);
    if (n > 0) {
      pos_ = 0;
      end_ = static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      eof_ = true;
      return false;
    }
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "read error");
  }
}

bool ByteReader::getLine(std::string& out) {
  bool any = false;
  for (;;) {
    if (pos_ == end_ && !refill()) return any;
    any = true;
    const char* start = buf_ + pos_;
    const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
    if (nl) {
      out.append(start, nl);
      pos_ += static_cast<std::size_t>(nl - start) + 1;
      return true;
    }
    out.append(start, end_ - pos_);
    pos_ = end_;
  }
}

bool ByteReader::nextLine(std::string& storage, std::string_view& line) {
  if (pos_ == end_ && !refill()) return false;
  const char* start = buf_ + pos_;
  if (const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_))) {
    line = std::string_view(start, static_cast<std::size_t>(nl - start));
    pos_ += line.size() + 1;
    return true;
  }
  storage.clear();
  getLine(storage);
  line = storage;
  return true;
}

bool CsvReader::next(CsvRecord& record) {
  record.fieldCount = 0;
  record.fields[0].clear();
  record.fields[1].clear();
  record.unterminatedQuote = false;
  record.line = line_;

  if (in_.peek() < 0) return false;

  std::string scratch;  // fields past the second are read and thrown away
  for (;;) {
    std::string& field = record.fieldCount < 2 ? record.fields[record.fieldCount] : scratch;
    scratch.clear();
    ++record.fieldCount;

    int c = in_.get();
    if (c == '"') {
      // Quoted: up to the closing quote; '""' is one quote.
      for (;;) {
        c = in_.get();
        if (c < 0) {
          record.unterminatedQuote = true;
          return true;
        }
        if (c == '"') {
          if (in_.peek() != '"') break;
          in_.get();
        }
        if (c == '\n') ++line_;
        field += static_cast<char>(c);
      }
      c = in_.get();
    }
    // Unquoted text, or anything after a closing quote, is taken as it
    // stands up to the next separator.
    while (c >= 0 && c != ',' && c != '\n') {
      if (c == '\r' && in_.peek() == '\n') {
        c = in_.get();
        break;
      }
      field += static_cast<char>(c);
      c = in_.get();
    }
    if (c == ',') continue;
    if (c == '\n') ++line_;
    return true;
  }
}

void putCsvField(Sink& out, std::string_view field) {
  if (field.find_first_of("\",\r\n") == std::string_view::npos) {
    out.put(field);
    return;
  }
  // Quoted, with every quote doubled: the text up to and including each
  // quote, then one more quote.
  out.put("\"");
  for (std::size_t start = 0;;) {
    const std::size_t quote = field.find('"', start);
    if (quote == std::string_view::npos) {
      out.put(field.substr(start));
      break;
    }
    out.put(field.substr(start, quote + 1 - start));
    out.put("\"");
    start = quote + 1;
  }
  out.put("\"");
}

}  // namespace cli
