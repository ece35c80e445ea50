#include "sheet.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform.h"
#include "printsystem.h"

namespace output {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  // With the divisor made positive, half of it (truncated) moves the
  // quotient away from zero before the division truncates toward zero.
  std::int64_t product = std::int64_t{a} * b;
  std::int64_t divisor = c;
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  const std::int64_t half = divisor / 2;
  const std::int64_t result = (product >= 0 ? product + half : product - half) / divisor;
  if (result > std::numeric_limits<int>::max() || result < -std::numeric_limits<int>::max()) return -1;
  return static_cast<int>(result);
}

SheetMetrics sheetMetrics(int logPixelsX, int logPixelsY) {
  SheetMetrics m;
  m.e = std::abs(MulDiv(12, logPixelsY, 72));
  // e * 1.2 truncated. Exact in integers; agrees with the double-precision
  // product for every e, which is a whole number when e is a multiple of 5.
  m.d = m.e * 6 / 5;
  m.u = std::abs(logPixelsX / 10);
  return m;
}

namespace {

// The reader notes of the header, one printed line each (lines 11 to 17).
struct NoteLine {
  int line;
  const char* text;
};
constexpr NoteLine kNotes[] = {
    {11, "Decoding of a checksum is an optional function of your bar code reader. Your reader must"},
    {12, "have its optional checksum feature enabled or the checksum will simply be read as data."},
    {14, "Full ASCII decoding is an optional function of your bar code reader. Your reader must have"},
    {15, "this option enabled if you want to read any characters other than A-Z, 0-9, or the 7 special"},
    {16, "characters that are part of the bar code 3 of 9 character set. Control characters may only be"},
    {17, "used when both our program and your reader have Full ASCII mode enabled."},
};

constexpr int kSamples = 6;

}  // namespace

std::vector<SheetText> layoutSheet(int logPixelsX, int logPixelsY, const SheetInput& in) {
  const SheetMetrics m = sheetMetrics(logPixelsX, logPixelsY);
  const int textX = 5 * m.u;
  const int sampleX = 15 * m.u;
  const QString arial = QStringLiteral("Arial");

  std::vector<SheetText> texts;
  auto put = [&](int line, int x, const QString& family, int size, const QString& text) {
    texts.push_back(SheetText{text, family, size, x, line * m.d});
  };

  put(2, textX, arial, 24, in.publisher.name);
  put(4, textX, arial, 14, in.publisher.addressLine);
  put(5, textX, arial, 12, in.publisher.phoneFaxLine);
  put(6, textX, arial, 12, in.publisher.webAddress);
  for (const NoteLine& note : kNotes) put(note.line, textX, arial, 12, QString::fromLatin1(note.text));

  put(19, textX, arial, 12, QStringLiteral("Zebrin data: ") + in.data);
  put(20, textX, arial, 12, QStringLiteral("Font name: ") + in.barFontName);
  const int c = in.checksum ? 1 : 0;
  const int f = in.fullAscii ? 1 : 0;
  if (c) put(21, textX, arial, 12, QStringLiteral("Includes checksum"));
  if (f) put(21 + c, textX, arial, 12, QStringLiteral("Full ASCII encoding"));

  // The taller bars of E and F need one more line per sample, and the gap
  // grows with the size.
  const bool tall = in.sizeLetter == 'E' || in.sizeLetter == 'F' || in.sizeLetter == 'e' || in.sizeLetter == 'f';
  int line = 22 + c + f;
  for (int i = 0; i < kSamples; ++i) {
    const int size = 16 + 4 * i;
    put(line, textX, arial, 10, QStringLiteral("%1 points:").arg(size));
    put(line, sampleX, in.barFontName, size, in.sampleText);
    line += 2 + (tall ? 1 : 0) + i / 2;
  }
  return texts;
}

QFont sheetFont(const SheetText& text, int dpiY) {
  return printerFont(text.family, text.pointSize, dpiY);
}

QFont printerFont(const QString& family, double pointSize, int dpiY) {
  // Points become device pixels on the printer's vertical resolution, as the
  // printer's own font would (rounded as MulDiv rounds). No hinting and no
  // kerning: the bar-code glyphs must keep their designed widths, or the
  // narrow:wide ratio drifts.
  QFont font(family);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * dpiY / 72))));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

void paintSheet(QPainter& painter, const std::vector<SheetText>& texts, int dpiY) {
  // Far larger than any line, so a text is never wrapped or clipped by its box.
  constexpr qreal kRoom = 1e6;
  for (const SheetText& t : texts) {
    painter.setFont(sheetFont(t, dpiY));
    painter.drawText(QRectF(t.x, t.y, kRoom, kRoom), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t.text);
  }
}

void printSheet(QPrinter& printer, const SheetInput& input) {
  const platform::PrintSystem& print = platform::printSystem();
  print.setDocName(printer, QString());
  QPagedPaintDevice& device = *print.device(printer);
  const int dpiX = device.logicalDpiX();
  const int dpiY = device.logicalDpiY();
  const std::vector<SheetText> texts = layoutSheet(dpiX, dpiY, input);

  QPainter painter;
  if (!painter.begin(&device)) throw platform::Error(QStringLiteral("Printer selected is not valid"));
  paintSheet(painter, texts, dpiY);
  painter.end();
}

}  // namespace output
