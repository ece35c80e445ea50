// TIniFile on any file content: reading never fails and writes nothing; a
// write is read back as written and leaves every other line of the file as
// it was.
//
// Input: one byte that picks the section and key names (from a small
// alphabet with both letter cases, so they often meet names in the file),
// four bytes of the value, then the file's bytes.
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "inifile.h"
#include "platform.h"

namespace {

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_inifile: %s\n", what);
    std::abort();
  }
}

// One file per process, removed at exit; tmpfs when there is one, as every
// run writes it.
struct Scratch {
  QString path;
  Scratch() {
    const QString dir = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    path = dir + QStringLiteral("/zebrin-fuzz-%1.ini").arg(getpid());
  }
  ~Scratch() { QFile::remove(path); }
};

const QString& scratchPath() {
  static const Scratch scratch;
  return scratch.path;
}

// The scratch file is written and read with plain system calls: QFile's
// opening costs several more, and this runs four times per input.
void writeFile(const QByteArray& bytes) {
  static const QByteArray path = QFile::encodeName(scratchPath());
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  require(fd >= 0, "scratch file");
  require(::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size(), "scratch file write");
  ::close(fd);
}

QByteArray readFile() {
  static const QByteArray path = QFile::encodeName(scratchPath());
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  require(fd >= 0, "scratch file read");
  QByteArray bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    require(n >= 0, "scratch file read");
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  ::close(fd);
  return bytes;
}

// Names as the program uses them: no blanks around them, no "]", "=" or line
// break in them; the letters come in both cases.
QString name(unsigned bits) {
  static const char* const kNames[] = {"TipoftheDay", "tipoftheday", "Tips", "TIPS", "a", "A", "b", "0"};
  return QString::fromLatin1(kNames[bits & 7]);
}

struct Removed {
  qsizetype begin, length;
};

// The stretch of old that new replaced, from the common prefix and suffix.
Removed changedStretch(const QByteArray& before, const QByteArray& after, qsizetype* addedLength) {
  qsizetype prefix = 0;
  const qsizetype shorter = std::min(before.size(), after.size());
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  *addedLength = after.size() - prefix - suffix;
  return {prefix, before.size() - prefix - suffix};
}

// True when after is before with lines that hold "key=value" inserted at the
// start of a line (or at the end of the file).
bool insertedLines(const QByteArray& before, const QByteArray& after, const QString& key, int value) {
  const qsizetype length = after.size() - before.size();
  if (length <= 0) return false;
  const QByteArray keyLine = key.toUtf8() + '=' + QByteArray::number(value);
  std::vector<qsizetype> boundaries{0};
  for (qsizetype i = 0; i < before.size(); ++i)
    if (before[i] == '\n') boundaries.push_back(i + 1);
  boundaries.push_back(before.size());
  for (const qsizetype at : boundaries) {
    const QByteArray inserted = after.mid(at, length);
    if (QByteArrayView(after).first(at) == QByteArrayView(before).first(at) &&
        QByteArrayView(after).sliced(at + length) == QByteArrayView(before).sliced(at) &&
        (inserted.startsWith(keyLine) || inserted.contains('\n' + keyLine)) && inserted.endsWith('\n'))
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const QString section = name(data[0]);
  const QString key = name(data[0] >> 3);
  std::int32_t value;
  std::memcpy(&value, data + 1, 4);
  const QByteArray before(reinterpret_cast<const char*>(data + 5), static_cast<qsizetype>(size - 5));
  writeFile(before);

  platform::TIniFile ini(scratchPath());
  // Reading: any bytes parse, and nothing is written.
  ini.SectionExists(section);
  const QString text = ini.ReadString(section, key, QStringLiteral("\x01"));
  require(text.size() <= platform::TIniFile::kMaxValueLength, "values are capped");
  ini.ReadInteger(section, key, 7);
  ini.ReadBool(key, section, true);
  require(readFile() == before, "reading changed the file");

  // Writing: read back as written.
  try {
    ini.WriteInteger(section, key, value);
  } catch (const platform::Error&) {
    require(false, "a write to a writable file failed");
  }
  require(ini.ReadInteger(section, key, value == 0 ? 1 : 0) == value, "read after write gives the value");
  require(ini.ReadString(section, key, QString()) == QString::number(value), "read after write gives the text");
  require(ini.SectionExists(section), "the section exists after a write");

  // Every other line as it was: what changed lies inside one line (the
  // value), or whole lines that carry the key went in at a line boundary.
  const QByteArray after = readFile();
  qsizetype added = 0;
  const Removed removed = changedStretch(before, after, &added);
  const QByteArray gone = before.mid(removed.begin, removed.length);
  const QByteArray put = after.mid(removed.begin, added);
  if (gone.contains('\n') || put.contains('\n'))
    require(insertedLines(before, after, key, value), "a write changed other lines");
  // The byte-order mark stays where it was.
  require(before.startsWith("\xEF\xBB\xBF") == after.startsWith("\xEF\xBB\xBF"), "byte-order mark kept");

  // The same write again changes nothing.
  ini.WriteInteger(section, key, value);
  require(readFile() == after, "a repeated write changed the file");
  return 0;
}
