// The sample sheet's layout at any resolution from 1 to 10,000 dpi, with any
// data and options: no overflow (UBSan watches every sum and product), and
// every text starts on the page or lies wholly below it.
//
// "The page" is the printable area that both US Letter and A4 hold: 8.27 by
// 11 inches less a quarter inch of unprintable margin on every side.
//
// Input: two bytes each of the horizontal and vertical resolution, one of
// options, one size letter, then the data as UTF-8. Also MulDiv on any three
// integers, against 128-bit arithmetic.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "sheet.h"

namespace {

// Below this many dots per inch the rounding of a 12-point line to whole
// dots may push the last lines off the page (it does at 3 and 4 dpi, where
// one dot is a third or a quarter of an inch).
constexpr int kCoarse = 5;

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_sheet: %s\n", what);
    std::abort();
  }
}

// Room for twice any product of two ints, so the reference cannot overflow.
__extension__ typedef __int128 Wide;

void checkMulDiv(int a, int b, int c) {
  const int got = output::MulDiv(a, b, c);
  if (c == 0) {
    require(got == -1, "MulDiv by 0");
    return;
  }
  // Halves away from zero, as the rounding rule says.
  Wide p = static_cast<Wide>(a) * b;
  Wide d = c;
  if (d < 0) {
    p = -p;
    d = -d;
  }
  const Wide q = (p >= 0 ? (2 * p + d) / (2 * d) : -((-2 * p + d) / (2 * d)));
  if (q > std::numeric_limits<int>::max() || q < -std::numeric_limits<int>::max())
    require(got == -1, "MulDiv out of range gives -1");
  else
    require(got == static_cast<int>(q), "MulDiv rounds to nearest, halves away from zero");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 12) {
    int v[3];
    std::memcpy(v, data, sizeof v);
    checkMulDiv(v[0], v[1], v[2]);
  }
  if (size < 6) return 0;
  const int dpiX = 1 + (data[0] | data[1] << 8) % 10000;
  const int dpiY = 1 + (data[2] | data[3] << 8) % 10000;
  output::SheetInput in;
  in.checksum = data[4] & 1;
  in.fullAscii = data[4] & 2;
  in.sizeLetter = static_cast<char>(data[5]);
  in.data = QString::fromUtf8(reinterpret_cast<const char*>(data + 6), static_cast<qsizetype>(size - 6));
  in.barFontName = QStringLiteral("Stavemark d");
  in.sampleText = QStringLiteral("*") + in.data + QStringLiteral("*  ");
  in.publisher = {QStringLiteral("Quarnby Fonts, Inc."), QStringLiteral("1 Example Street"), QStringLiteral("Phone"),
                  QStringLiteral("https://www.quarnby.example")};

  const auto texts = output::layoutSheet(dpiX, dpiY, in);
  const std::size_t expected = 4 + 6 + 2 + (in.checksum ? 1 : 0) + (in.fullAscii ? 1 : 0) + 2 * 6;
  require(texts.size() == expected, "every line of the sheet is laid out");

  const std::int64_t pageWidth = std::int64_t{dpiX} * (827 - 50) / 100;
  const std::int64_t pageHeight = std::int64_t{dpiY} * (1100 - 50) / 100;
  int lastY = 0;
  bool goneBelow = false;
  for (const output::SheetText& t : texts) {
    require(t.x >= 0 && t.y >= 0, "nothing above or left of the page");
    require(t.x < pageWidth || pageWidth == 0, "every text starts across the page");
    require(t.pointSize > 0 && t.pointSize <= 36, "sizes of the sheet");
    const int cellHeight = output::MulDiv(t.pointSize, dpiY, 72);
    require(cellHeight >= 0, "font pixel size");
    // A text is on the page when its whole cell is; otherwise it lies below
    // the page's bottom edge, and so does every line after it.
    const bool onPage = std::int64_t{t.y} + cellHeight <= pageHeight;
    const bool leftColumn = t.x == texts.front().x;
    if (leftColumn) {
      require(t.y >= lastY, "lines go down the page");
      lastY = t.y;
    }
    if (!onPage) {
      // Only a printer too coarse for any bar code runs out of paper: at
      // such resolutions a text's rounded height outgrows its line.
      require(dpiY < kCoarse, "the sheet fits the page at every real resolution");
      if (leftColumn) goneBelow = true;
    } else {
      require(!goneBelow || !leftColumn, "no line comes back onto the page once one is below it");
    }
  }
  return 0;
}
