// The RTF writer on any runs of text, family and size: our test reader
// parses the result back to the same runs.
//
// Input: runs, each one byte that picks the family (or takes one from the
// input), two bytes of size in quarter points, one byte of length, then
// that many UTF-16 code units (lone surrogates included).
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "rtf.h"
#include "rtfreader.h"

using output::TextRun;
using Runs = std::vector<TextRun>;

namespace {

void require(bool ok, const char* what, const QByteArray& rtf = {}) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_rtf: %s\n%s\n", what, rtf.constData());
    std::abort();
  }
}

struct Input {
  const std::uint8_t* p;
  std::size_t left;
  bool has(std::size_t n) const { return left >= n; }
  unsigned byte() {
    --left;
    return *p++;
  }
  char16_t unit() { return static_cast<char16_t>(byte() | byte() << 8); }
};

QString takeText(Input& in, unsigned length) {
  QString text;
  while (length-- > 0 && in.has(2)) text += QChar(in.unit());
  return text;
}

Runs parseRuns(Input in) {
  static const QString kFamilies[] = {QStringLiteral("Stavemark d"), QStringLiteral("Stavemark a HR"),
                                      QStringLiteral("Arial"), QString()};
  Runs runs;
  while (in.has(4)) {
    const unsigned pick = in.byte();
    const unsigned quarterPoints = in.byte() | in.byte() << 8;
    const unsigned length = in.byte();
    TextRun run;
    // Sizes from a quarter point up: the sample box never has a size of 0.
    run.pointSize = (quarterPoints + 1) / 4.0;
    if ((pick & 7) < 4)
      run.family = kFamilies[pick & 7];
    else
      run.family = takeText(in, pick >> 3);
    run.text = takeText(in, length);
    runs.push_back(run);
  }
  return runs;
}

// What the reader must give back: sizes to the nearest half point, empty
// runs gone, a paragraph break a run "\n" of its own, neighbours of the same
// family and size joined.
Runs expectedRuns(const Runs& runs) {
  Runs out;
  auto add = [&out](const QString& piece, const TextRun& like) {
    const bool isBreak = piece == QStringLiteral("\n");
    if (!isBreak && !out.empty() && out.back().text != QStringLiteral("\n") && out.back().family == like.family &&
        out.back().pointSize == like.pointSize)
      out.back().text += piece;
    else
      out.push_back(TextRun{piece, like.family, like.pointSize});
  };
  for (const TextRun& run : runs) {
    if (run.text.isEmpty()) continue;
    TextRun like = run;
    like.pointSize = std::lround(run.pointSize * 2) / 2.0;
    QString piece;
    for (const QChar c : run.text) {
      if (c == u'\n' || c == QChar::ParagraphSeparator) {
        if (!piece.isEmpty()) add(piece, like);
        piece.clear();
        add(QStringLiteral("\n"), like);
      } else {
        piece += c;
      }
    }
    if (!piece.isEmpty()) add(piece, like);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Runs runs = parseRuns(Input{data, size});
  const QByteArray rtf = output::toRtf(runs);
  for (const char c : rtf) require(static_cast<unsigned char>(c) < 0x80, "RTF must be 7-bit", rtf);
  require(rtf.startsWith("{\\rtf1\\ansi") && rtf.endsWith("\\par}"), "RTF frame", rtf);

  testing_support::RtfReader reader(rtf);
  Runs read = reader.read();
  require(reader.error.isEmpty(), qPrintable(reader.error), rtf);
  require(!read.empty() && read.back().text == QStringLiteral("\n"), "closing \\par", rtf);
  read.pop_back();
  require(read == expectedRuns(runs), "runs read back differ from the runs written", rtf);
  return 0;
}
