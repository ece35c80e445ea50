// Reads a Code 39 symbol back from an image: the test that a bar code we
// produced really scans. zxing-cpp always; zbar as a second opinion when it
// was found at configure time (haveZbar()).
//
// The decoders live in the testdecode library, so a test that includes this
// header sees no decoder headers (zbar's C++ headers and zxing-cpp's clash
// with each other and with Qt's, whatever the order).
#pragma once

#include <QImage>
#include <QString>

namespace testing_support {

// What a decoder gives when it reads nothing.
inline const QString kNoRead = QStringLiteral("<no read>");

// zxing-cpp's reading of image, in any format, or kNoRead. fullAscii reads
// the extended set; checkChar validates (and strips) the check character.
QString decodeCode39(const QImage& image, bool fullAscii = false, bool checkChar = false);

// Whether zbar was found when the tests were configured.
bool haveZbar();

// zbar's reading of image, in any format: the plain symbol characters, the
// check character included. kNoRead without zbar.
QString decodeCode39Zbar(const QImage& image);

}  // namespace testing_support
