// The two decoders the bar-font tests read back with, and the symbols they
// read: zxing-cpp (Full ASCII and the check character on request) and, when
// it is installed, zbar (plain symbol characters only).
#pragma once

#include <QImage>
#include <QString>

// zbar's C++ headers must come before zxing-cpp's, whose error macros clash with them.
#ifdef ZEBRIN_HAVE_ZBAR
#include <zbar.h>
#endif

#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8 1
#endif
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <vector>

namespace barfont_readers {

struct Symbol {
  const char* fontString;  // what the program sets in the font
  const char* zxingText;   // what zxing-cpp reads with the options below
  const char* zbarText;    // zbar reads the plain symbol characters
  bool fullAscii;
  bool checkChar;
};

// Together these use all 44 bar glyphs. CODE39 sums to 75, 75 mod 43 = 32: W.
inline constexpr Symbol kSymbols[] = {
    {"*0123456789*", "0123456789", "0123456789", false, false},
    {"*ABCDEFGHIJKLM*", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM", false, false},
    {"*NOPQRSTUVWXYZ*", "NOPQRSTUVWXYZ", "NOPQRSTUVWXYZ", false, false},
    {"*-.~$/+%*", "-. $/+%", "-. $/+%", false, false},
    {"*+A+B*", "ab", "+A+B", true, false},
    {"*CODE39W*", "CODE39", "CODE39W", false, true},
};

inline const QString kNoRead = QStringLiteral("<no read>");

// img must be Format_Grayscale8.
inline QString readZxing(const QImage& img, bool fullAscii, bool checkChar) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code39);
  hints.setTryCode39ExtendedMode(fullAscii);
  hints.setValidateCode39CheckSum(checkChar);
  hints.setTryRotate(false);
  const ZXing::ImageView view(img.constBits(), img.width(), img.height(), ZXing::ImageFormat::Lum,
                              int(img.bytesPerLine()));
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  if (!result.isValid()) return kNoRead;
  return QString::fromStdString(result.text());
}

inline bool haveZbar() {
#ifdef ZEBRIN_HAVE_ZBAR
  return true;
#else
  return false;
#endif
}

// img must be Format_Grayscale8. Without zbar, kNoRead.
inline QString readZbar([[maybe_unused]] const QImage& img) {
  QString text = kNoRead;
#ifdef ZEBRIN_HAVE_ZBAR
  using namespace zbar;
  // zbar wants the rows packed, without QImage's 4-byte row padding.
  std::vector<unsigned char> packed(size_t(img.width()) * size_t(img.height()));
  for (int y = 0; y < img.height(); ++y)
    std::copy_n(img.constScanLine(y), img.width(), packed.begin() + qsizetype(y) * img.width());
  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner, ZBAR_CODE39, ZBAR_CFG_ENABLE, 1);
  zbar_image_t* image = zbar_image_create();
  zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image, unsigned(img.width()), unsigned(img.height()));
  zbar_image_set_data(image, packed.data(), packed.size(), nullptr);
  if (zbar_scan_image(scanner, image) > 0)
    text = QString::fromUtf8(zbar_symbol_get_data(zbar_image_first_symbol(image)));
  zbar_image_destroy(image);
  zbar_image_scanner_destroy(scanner);
#endif
  return text;
}

}  // namespace barfont_readers
