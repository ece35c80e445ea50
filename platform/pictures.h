// Our own pictures, stored as PNG in the resources.
#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

// Reads a PNG picture without format detection: with detection on, Qt loads
// every installed image-format plugin (the SVG one and its library among
// them) to ask each whether it reads the file, a cost paid at every start.
// A null pixmap if the file is missing or not a PNG.
QPixmap pngPicture(const QString& path);

}  // namespace platform
