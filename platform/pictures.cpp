#include "pictures.h"

#include <QImageReader>

namespace platform {

QPixmap pngPicture(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace platform
