#include "wholefile.h"

#include <QSaveFile>

namespace platform {

QString writeWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered, and written in a loop: a disk that fills up takes part of a
  // write without an error, and only the next write says why it stopped.
  // Through a buffer that reason would be lost and the short file committed.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  for (qint64 done = 0; done < bytes.size();) {
    const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
    if (written <= 0) {
      const QString reason = file.errorString();
      file.cancelWriting();
      return reason.isEmpty() ? QStringLiteral("Write error") : reason;
    }
    done += written;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace platform
