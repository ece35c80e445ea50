// Makes a file read-only for the rest of a scope. The superuser writes to
// read-only files anyway, so under root the scope also takes on the identity
// of "nobody" (and gives it back at the end); when that is not allowed the
// test is skipped.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QFile>
#include <QTest>

namespace testing_support {

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const QString& path) : path_(path), permissions_(QFile::permissions(path)) {
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (geteuid() == 0) {
      constexpr uid_t nobody = 65534;
      droppedRoot_ = setresuid(nobody, nobody, 0) == 0;
    }
  }
  ~ReadOnlyFile() {
    if (droppedRoot_ && setresuid(0, 0, 0) != 0) qFatal("cannot become root again");
    QFile::setPermissions(path_, permissions_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // False when the file would still be writable (root that may not switch).
  bool effective() const { return geteuid() != 0; }

 private:
  QString path_;
  QFile::Permissions permissions_;
  bool droppedRoot_ = false;
};

}  // namespace testing_support

// Usage: READ_ONLY_FILE(guard, path); then the file is read-only until the
// end of the scope.
#define READ_ONLY_FILE(name, path)          \
  testing_support::ReadOnlyFile name(path); \
  if (!name.effective()) QSKIP("cannot make a file read-only for the superuser here")
