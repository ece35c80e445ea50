// The module's side of scanreader.h: zxing-cpp's Code 39 reader.
#include "scanreader.h"

#define ZX_USE_UTF8
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstring>
#include <string>

extern "C" __attribute__((visibility("default"))) int zebrin_read_code39(const unsigned char* grey, int width,
                                                                         int height, int stride, int flags, char* text,
                                                                         int capacity) {
  if (!grey || width <= 0 || height <= 0 || stride < width || capacity < 0) return -1;
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code39);
  hints.setTryCode39ExtendedMode((flags & ZEBRIN_SCANREADER_FULL_ASCII) != 0);
  hints.setValidateCode39CheckSum((flags & ZEBRIN_SCANREADER_CHECKSUM) != 0);
  hints.setTryRotate(false);
  const ZXing::ImageView view(grey, width, height, ZXing::ImageFormat::Lum, stride);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  if (!result.isValid()) return -1;
  const std::string read = result.text();
  if (text && capacity > 0) std::memcpy(text, read.data(), std::min<std::size_t>(read.size(), capacity));
  return static_cast<int>(read.size());
}
