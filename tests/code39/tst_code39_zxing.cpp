// Our Full ASCII pairs and check character, read back by zxing-cpp.
//
// The bars are drawn here from zxing's own writer: it draws each of the 43
// plain characters (one at a time, so no Full ASCII choice of its own is
// involved), and our font string is laid out with those patterns, "~" taking
// the space's bars as our fonts do. zxing's reader then undoes the Full ASCII
// pairs with its own table in extended mode and checks our mod 43 character.
// Nothing of our translation table is used to build the expectation.
#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "code39.h"

namespace {

// One row of modules, '1' for a bar, as zxing's writer draws the text.
std::string writerRow(const std::string& text) {
  const auto matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code39).setMargin(0).encode(text, 0, 1);
  std::string row;
  for (int x = 0; x < matrix.width(); ++x) row += matrix.get(x, 0) ? '1' : '0';
  return row;
}

QByteArray bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

class TestCode39Zxing : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void readBack_data();
  void readBack();
  void literalReadBack_data();
  void literalReadBack();

 private:
  std::string drawFontString(const std::string& fontString) const;
  std::string decode(const std::string& row, bool checksum) const;

  std::map<char, std::string> pattern_;
};

void TestCode39Zxing::initTestCase() {
  for (char c : std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%")) {
    // start, gap, the character, gap, stop: 12 + 1 + 12 + 1 + 12 modules.
    const std::string row = writerRow(std::string(1, c));
    QCOMPARE(row.size(), std::size_t(38));
    pattern_[c == ' ' ? '~' : c] = row.substr(13, 12);
    pattern_['*'] = row.substr(0, 12);
  }
}

std::string TestCode39Zxing::drawFontString(const std::string& fontString) const {
  std::string row;
  for (char c : fontString) {
    const auto it = pattern_.find(c);
    if (it == pattern_.end()) return "no bars for '" + std::string(1, c) + "'";
    if (!row.empty()) row += '0';
    row += it->second;
  }
  return row;
}

std::string TestCode39Zxing::decode(const std::string& row, bool checksum) const {
  constexpr int quiet = 12, scale = 2, height = 10;
  const int width = static_cast<int>(row.size() + 2 * quiet) * scale;
  std::vector<uint8_t> image(static_cast<std::size_t>(width * height), 255);
  for (int y = 0; y < height; ++y)
    for (std::size_t m = 0; m < row.size(); ++m)
      if (row[m] == '1')
        for (int s = 0; s < scale; ++s) image[y * width + (quiet + int(m)) * scale + s] = 0;

  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code39);
  hints.setTryCode39ExtendedMode(true);
  hints.setValidateCode39CheckSum(checksum);
  const auto result = ZXing::ReadBarcode(ZXing::ImageView(image.data(), width, height, ZXing::ImageFormat::Lum), hints);
  return result.isValid() ? result.text() : "<not read>";
}

void TestCode39Zxing::readBack_data() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QByteArray>("text");  // what a reader must hand over
  QByteArray all;
  for (char c = ' '; c <= '~'; ++c) {
    if (c == '^') continue;  // the caret starts our control-character notation
    QTest::addRow("%c (0x%02X)", c, c) << QByteArray(1, c) << QByteArray(1, c);
    all += c;
  }
  QTest::newRow("all printable") << all << all;
  QTest::newRow("^0 NUL") << QByteArray("A^0") << QByteArray("A\0", 2);
  QTest::newRow("^5 ESC") << QByteArray("^5B")
                          << QByteArray(
                                 "\x1b"
                                 "B");
  for (char c = 'A'; c <= 'Z'; ++c)
    QTest::addRow("^%c", c) << (QByteArray("x^") + c) << (QByteArray("x") + char(c - 'A' + 1));
}

void TestCode39Zxing::readBack() {
  QFETCH(QByteArray, input);
  QFETCH(QByteArray, text);
  const std::string_view in(input.constData(), std::size_t(input.size()));
  const std::string expected(text.constData(), std::size_t(text.size()));

  for (bool checksum : {false, true}) {
    const auto made = code39::encodeBarData(in, true, checksum);
    QVERIFY(made.ok());
    const std::string row = drawFontString(made.fontString());
    QCOMPARE(bytes(decode(row, checksum)), text);
    // zxing's writer picks Full ASCII pairs itself, and without a check
    // character draws the same bars, except that it writes "$%+/" (and "*")
    // as plain characters, which a Full ASCII reader would take as shifts, and
    // its text ends at a NUL.
    if (!checksum && expected.find_first_of(std::string_view("$%+/*\0", 6)) == std::string::npos)
      QCOMPARE(bytes(row), bytes(writerRow(expected)));
  }
}

// Literal input: every byte 0..127 stands for itself, through the whole
// Full ASCII table, and the reader gives back exactly the bytes typed.
void TestCode39Zxing::literalReadBack_data() {
  QTest::addColumn<QByteArray>("input");
  for (int b = 0; b < 128; ++b) QTest::addRow("byte %d", b) << QByteArray(1, char(b));
  QByteArray all;
  for (int b = 127; b >= 0; --b) all += char(b);
  QTest::newRow("all 128, mixed") << all;
  QTest::newRow("caret pairs stay as typed") << QByteArray("^I^0^^");
}

void TestCode39Zxing::literalReadBack() {
  QFETCH(QByteArray, input);
  const std::string_view in(input.constData(), std::size_t(input.size()));
  for (bool checksum : {false, true}) {
    const auto made = code39::encodeBarData(in, true, checksum, true);
    QVERIFY(made.ok());
    QCOMPARE(bytes(decode(drawFontString(made.fontString()), checksum)), input);
  }
}

QTEST_APPLESS_MAIN(TestCode39Zxing)
#include "tst_code39_zxing.moc"
