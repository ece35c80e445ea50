#include "lineencoder.h"

namespace cli {
namespace {

// The Code 39 value of a font character: the space is drawn on '~'.
int fontCharValue(char c) { return c == '~' ? 38 : code39::Code39Value(c); }

}  // namespace

LineEncoder::LineEncoder(bool fullAscii, bool checksum, std::size_t chunk)
    : fullAscii_(fullAscii), checksum_(checksum), chunk_(chunk > 0 ? chunk : 1) {}

std::size_t LineEncoder::pieceEnd(std::size_t start) const {
  std::size_t end = start + chunk_;
  if (end >= text_.size()) return text_.size();
  if (!fullAscii_) return end;
  // Starting from a piece boundary, carets pair up left to right: an odd
  // run of them at the end means the last one takes the next byte along.
  std::size_t carets = 0;
  for (std::size_t i = end; i > start && text_[i - 1] == '^'; --i) ++carets;
  return carets % 2 == 1 ? end + 1 : end;
}

bool LineEncoder::encode(std::string_view text) {
  text_ = text;
  inPieces_ = text.size() > chunk_;
  if (!inPieces_) {
    made_ = code39::encodeBarData(text, fullAscii_, checksum_);
    return made_.ok();
  }
  // Pieces: every one must encode; one that translates to nothing (Full
  // ASCII drops control characters) is fine as long as another does not.
  unsigned long long sum = 0;
  bool any = false;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = pieceEnd(start);
    made_ = code39::encodeBarData(text.substr(start, end - start), fullAscii_, false);
    if (made_.error == code39::MakeError::IllegalCharacter) return false;
    for (const char c : made_.barData) sum += static_cast<unsigned>(fontCharValue(c));
    any = any || made_.ok();
    start = end;
  }
  made_ = code39::MakeResult{};
  if (!any) {
    made_.error = code39::MakeError::NoInputData;
    return false;
  }
  check_ = code39::Code39Char(static_cast<int>(sum % 43));
  return true;
}

std::string LineEncoder::message() const { return code39::makeErrorMessage(made_); }

void LineEncoder::write(Sink& sink) {
  sink.put("*");
  if (!inPieces_) {
    sink.put(made_.barData);
  } else {
    for (std::size_t start = 0; start < text_.size();) {
      const std::size_t end = pieceEnd(start);
      const auto piece = code39::encodeBarData(text_.substr(start, end - start), fullAscii_, false);
      sink.put(piece.barData);
      start = end;
    }
    if (checksum_) sink.put(std::string_view(&check_, 1));
  }
  sink.put("*");
}

}  // namespace cli
