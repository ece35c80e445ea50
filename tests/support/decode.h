// Reads a Code 39 symbol back from an image with zxing-cpp: the test that a
// bar code we produced really scans.
#pragma once

// Result::text() as UTF-8 std::string, the form zxing-cpp moves to.
#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8
#endif

#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QString>

namespace testing_support {

// The decoded text, or "<no read>". fullAscii reads the extended set;
// checkChar validates (and strips) the check character.
inline QString decodeCode39(const QImage& image, bool fullAscii = false, bool checkChar = false) {
  const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code39);
  hints.setTryCode39ExtendedMode(fullAscii);
  hints.setValidateCode39CheckSum(checkChar);
  const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                              int(gray.bytesPerLine()));
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  return result.isValid() ? QString::fromStdString(result.text()) : QStringLiteral("<no read>");
}

}  // namespace testing_support
