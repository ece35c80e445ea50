// Makes a file, or a folder, read-only for the rest of a scope; a folder
// stays searchable, so the files in it can still be read. The superuser writes to
// read-only files anyway, so under root the test program first gives up the
// capabilities that bypass file permissions (see NoFileOverride); when that
// is not allowed the test is skipped.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "nofileoverride.h"

namespace testing_support {

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const QString& path) : path_(path), permissions_(QFile::permissions(path)) {
    QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    if (QFileInfo(path_).isDir()) readOnly |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(path_, readOnly);
  }
  ~ReadOnlyFile() { QFile::setPermissions(path_, permissions_); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // False when the file would still be writable (root that may not drop).
  bool effective() const { return bound_.effective(); }

 private:
  QString path_;
  QFile::Permissions permissions_;
  NoFileOverride bound_;
};

}  // namespace testing_support

// Usage: READ_ONLY_FILE(guard, path); then the file or folder is read-only
// until the end of the scope.
#define READ_ONLY_FILE(name, path)          \
  testing_support::ReadOnlyFile name(path); \
  if (!name.effective()) QSKIP("cannot make a file or folder read-only for the superuser here")
