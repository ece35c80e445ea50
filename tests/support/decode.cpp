#include "decode.h"

#include <algorithm>
#include <vector>

// zbar's C++ headers must come before zxing-cpp's, whose error macros clash
// with them.
#ifdef ZEBRIN_HAVE_ZBAR
#include <zbar.h>
#endif

// Result::text() as UTF-8 std::string, the form zxing-cpp moves to.
#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8
#endif
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

namespace testing_support {

QString decodeCode39(const QImage& image, bool fullAscii, bool checkChar) {
  const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code39);
  hints.setTryCode39ExtendedMode(fullAscii);
  hints.setValidateCode39CheckSum(checkChar);
  const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                              int(gray.bytesPerLine()));
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  return result.isValid() ? QString::fromStdString(result.text()) : kNoRead;
}

bool haveZbar() {
#ifdef ZEBRIN_HAVE_ZBAR
  return true;
#else
  return false;
#endif
}

QString decodeCode39Zbar([[maybe_unused]] const QImage& image) {
  QString text = kNoRead;
#ifdef ZEBRIN_HAVE_ZBAR
  using namespace zbar;
  const QImage img = image.convertToFormat(QImage::Format_Grayscale8);
  // zbar wants the rows packed, without QImage's 4-byte row padding.
  std::vector<unsigned char> packed(size_t(img.width()) * size_t(img.height()));
  for (int y = 0; y < img.height(); ++y)
    std::copy_n(img.constScanLine(y), img.width(), packed.begin() + qsizetype(y) * img.width());
  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner, ZBAR_CODE39, ZBAR_CFG_ENABLE, 1);
  zbar_image_t* zimage = zbar_image_create();
  zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(zimage, unsigned(img.width()), unsigned(img.height()));
  zbar_image_set_data(zimage, packed.data(), packed.size(), nullptr);
  if (zbar_scan_image(scanner, zimage) > 0)
    text = QString::fromUtf8(zbar_symbol_get_data(zbar_image_first_symbol(zimage)));
  zbar_image_destroy(zimage);
  zbar_image_scanner_destroy(scanner);
#endif
  return text;
}

}  // namespace testing_support
