// Writing a file whole or not at all, for every file the program writes:
// the tips file, saved pictures and sheets.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes bytes to the file at path whole or not at all: into a temporary
// file beside it, renamed over it only once everything is written. Returns
// the system's reason when that failed ("Permission denied", "No space left
// on device"), an empty text when the file is written.
QString writeWhole(const QString& path, const QByteArray& bytes);

}  // namespace platform
