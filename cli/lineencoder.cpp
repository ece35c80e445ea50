#include "lineencoder.h"

#include <algorithm>

namespace cli {

LineEncoder::LineEncoder(const code39::Options& options, std::size_t chunk)
    : core_(options), chunk_(chunk > 0 ? chunk : 1) {}

code39::MakeResult LineEncoder::barDataOf(std::string_view piece) const {
  return code39::encodeBarData(piece, core_.options().fullAscii, false, core_.options().literal);
}

std::size_t LineEncoder::pieceEnd(std::size_t start) const {
  std::size_t end = start + chunk_;
  if (end >= text_.size()) return text_.size();
  if (!core_.options().fullAscii || core_.options().literal) return end;
  // Starting from a piece boundary, carets pair up left to right: an odd
  // run of them at the end means the last one takes the next byte along.
  std::size_t carets = 0;
  for (std::size_t i = end; i > start && text_[i - 1] == '^'; --i) ++carets;
  return carets % 2 == 1 ? end + 1 : end;
}

bool LineEncoder::encode(std::string_view text) {
  text_ = text;
  inPieces_ = text.size() > chunk_ && core_.options().variant == code39::Variant::None && core_.conflict().empty();
  if (inPieces_) return encodeInPieces();
  const std::size_t room = code39::Encoder::fontStringCapacity(text.size());
  if (whole_.size() < room) whole_.resize(std::max(room, 2 * whole_.size()));
  wholeSize_ = core_.writeFontString(text, whole_.data());
  if (wholeSize_ > 0) return true;
  failure_ = core_.encode(text);
  return false;
}

bool LineEncoder::encodeInPieces() {
  // Every piece must encode; one that translates to nothing (a lone
  // trailing caret) is fine as long as another does not.
  code39::CheckAccumulator check;
  bool any = false;
  for (std::size_t start = 0; start < text_.size();) {
    const std::size_t end = pieceEnd(start);
    const auto piece = barDataOf(text_.substr(start, end - start));
    if (piece.error == code39::MakeError::IllegalCharacter) {
      // The whole line's report, from the piece on: the rest of a UTF-8
      // character that the piece cut is still there to be named.
      failure_ = core_.encode(text_.substr(start, std::min(end + 3, text_.size()) - start));
      return false;
    }
    check.add(piece.barData);
    any = any || piece.ok();
    start = end;
  }
  if (!any) {
    failure_ = code39::Encoded{};
    failure_.message = std::string(code39::kNoInputDataMessage);
    return false;
  }
  check_ = check.character();
  return true;
}

void LineEncoder::write(Sink& sink) {
  if (!inPieces_) {
    sink.put(std::string_view(whole_.data(), wholeSize_));
    return;
  }
  sink.put("*");
  for (std::size_t start = 0; start < text_.size();) {
    const std::size_t end = pieceEnd(start);
    sink.put(barDataOf(text_.substr(start, end - start)).barData);
    start = end;
  }
  if (core_.options().checksum) sink.put(std::string_view(&check_, 1));
  sink.put("*");
}

}  // namespace cli
