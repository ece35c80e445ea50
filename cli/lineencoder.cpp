#include "lineencoder.h"

#include <algorithm>

namespace cli {

LineEncoder::LineEncoder(const code39::Options& options, std::size_t chunk)
    : options_(options), chunk_(chunk > 0 ? chunk : 1) {}

std::size_t LineEncoder::pieceEnd(std::size_t start) const {
  std::size_t end = start + chunk_;
  if (end >= text_.size()) return text_.size();
  if (!options_.fullAscii || options_.literal) return end;
  // Starting from a piece boundary, carets pair up left to right: an odd
  // run of them at the end means the last one takes the next byte along.
  std::size_t carets = 0;
  for (std::size_t i = end; i > start && text_[i - 1] == '^'; --i) ++carets;
  return carets % 2 == 1 ? end + 1 : end;
}

bool LineEncoder::encode(std::string_view text) {
  text_ = text;
  inPieces_ = text.size() > chunk_ && options_.variant == code39::Variant::None;
  if (!inPieces_) {
    made_ = code39::encode(text, options_);
    return made_.ok;
  }
  return encodeInPieces();
}

bool LineEncoder::encodeInPieces() {
  // Every piece must encode; one that translates to nothing (a lone
  // trailing caret) is fine as long as another does not.
  code39::CheckAccumulator check;
  bool any = false;
  for (std::size_t start = 0; start < text_.size();) {
    const std::size_t end = pieceEnd(start);
    const auto piece =
        code39::encodeBarData(text_.substr(start, end - start), options_.fullAscii, false, options_.literal);
    if (piece.error == code39::MakeError::IllegalCharacter) {
      // The whole line's report, from the piece on: the rest of a UTF-8
      // character that the piece cut is still there to be named.
      made_ = code39::encode(text_.substr(start, std::min(end + 3, text_.size()) - start), options_);
      return false;
    }
    check.add(piece.barData);
    any = any || piece.ok();
    start = end;
  }
  made_ = code39::Encoded{};
  if (!any) {
    made_.message = std::string(code39::kNoInputDataMessage);
    return false;
  }
  made_.ok = true;
  check_ = check.character();
  return true;
}

void LineEncoder::write(Sink& sink) {
  if (!inPieces_) {
    sink.put(made_.fontString);
    return;
  }
  sink.put("*");
  for (std::size_t start = 0; start < text_.size();) {
    const std::size_t end = pieceEnd(start);
    const auto piece =
        code39::encodeBarData(text_.substr(start, end - start), options_.fullAscii, false, options_.literal);
    sink.put(piece.barData);
    start = end;
  }
  if (options_.checksum) sink.put(std::string_view(&check_, 1));
  sink.put("*");
}

}  // namespace cli
