#include "inifile.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cstdint>
#include <optional>
#include <vector>

#include "errors.h"
#include "integers.h"
#include "wholefile.h"

namespace platform {

namespace {

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// UTF-8, or Latin-1 when the bytes are not UTF-8, so no byte is lost to "?".
QString decodeText(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (utf8.hasError()) return QString::fromLatin1(bytes);
  return text;
}

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One line of the file, as byte offsets into the whole file's bytes.
struct Line {
  enum Kind { Nothing, Section, Key };
  qsizetype begin = 0;  // first byte of the line
  qsizetype end = 0;    // end of its text, before CR LF or LF
  qsizetype next = 0;   // first byte of the next line
  Kind kind = Nothing;
  QString name;              // section or key name, without the blanks around it
  qsizetype valueBegin = 0;  // the value, without the blanks around it
  qsizetype valueEnd = 0;
};

struct Contents {
  bool readable = false;  // false: missing or unreadable, which reads as empty
  QByteArray bytes;
  std::vector<Line> lines;

  // Index of the first section of that name, or -1.
  int findSection(const QString& section) const {
    for (int i = 0; i < int(lines.size()); ++i)
      if (lines[i].kind == Line::Section && sameName(lines[i].name, section)) return i;
    return -1;
  }
  // One past the last line of the section that starts at line s.
  int sectionEnd(int s) const {
    int i = s + 1;
    while (i < int(lines.size()) && lines[i].kind != Line::Section) ++i;
    return i;
  }
  // Index of the first key of that name in the section, or -1.
  int findKey(const QString& section, const QString& key) const {
    const int s = findSection(section);
    if (s < 0) return -1;
    for (int i = s + 1; i < sectionEnd(s); ++i)
      if (lines[i].kind == Line::Key && sameName(lines[i].name, key)) return i;
    return -1;
  }
  QString value(const Line& line) const {
    return decodeText(QByteArrayView(bytes).sliced(line.valueBegin, line.valueEnd - line.valueBegin));
  }
  // False for a last line that lacks its LF (a lone CR at its end is no
  // line ending either: text put after it would join that line).
  bool endsWithLineFeed(const Line& line) const { return line.next > line.begin && bytes[line.next - 1] == '\n'; }
  // The line ending of the file's first line; LF for a file with none.
  QByteArray lineEnding() const {
    const qsizetype lf = bytes.indexOf('\n');
    return lf > 0 && bytes[lf - 1] == '\r' ? QByteArray("\r\n") : QByteArray("\n");
  }
};

void classify(const QByteArray& bytes, Line& line) {
  qsizetype b = line.begin;
  qsizetype e = line.end;
  while (b < e && isBlank(bytes[b])) ++b;
  while (e > b && isBlank(bytes[e - 1])) --e;
  if (b == e || bytes[b] == ';' || bytes[b] == '#') return;

  const auto trimmed = [&](qsizetype from, qsizetype to) {
    while (from < to && isBlank(bytes[from])) ++from;
    while (to > from && isBlank(bytes[to - 1])) --to;
    return decodeText(QByteArrayView(bytes).sliced(from, to - from));
  };

  if (bytes[b] == '[') {
    qsizetype close = bytes.indexOf(']', b + 1);
    if (close < 0 || close > e) close = e;
    line.kind = Line::Section;
    line.name = trimmed(b + 1, close);
    return;
  }
  const qsizetype eq = bytes.indexOf('=', b);
  if (eq < 0 || eq >= e) return;
  line.name = trimmed(b, eq);
  if (line.name.isEmpty()) return;
  line.kind = Line::Key;
  line.valueBegin = eq + 1;
  while (line.valueBegin < e && isBlank(bytes[line.valueBegin])) ++line.valueBegin;
  line.valueEnd = e;
}

// The temporary files of killed writers: the file's name, a dot and six
// letters or digits, as QSaveFile makes them. Only regular files older than
// a minute; whatever cannot be removed is left for the next write.
void removeLeftovers(const QString& path) {
  const QFileInfo target(path);
  const QRegularExpression pattern(QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName()) +
                                                                       QStringLiteral("\\.[A-Za-z0-9]{6}")));
  const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
  const QDir folder = target.absoluteDir();
  const QFileInfoList candidates =
      folder.entryInfoList({target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& f : candidates) {
    if (f.isSymLink() || !f.isFile() || !pattern.match(f.fileName()).hasMatch()) continue;
    if (f.lastModified() < before) QFile::remove(f.absoluteFilePath());
  }
}

Contents load(const QString& path) {
  Contents c;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return c;
  c.readable = true;
  c.bytes = file.readAll();
  qsizetype pos = c.bytes.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0;
  while (pos < c.bytes.size()) {
    Line line;
    line.begin = pos;
    const qsizetype lf = c.bytes.indexOf('\n', pos);
    line.next = lf < 0 ? c.bytes.size() : lf + 1;
    line.end = lf < 0 ? c.bytes.size() : lf;
    if (line.end > pos && c.bytes[line.end - 1] == '\r') --line.end;
    classify(c.bytes, line);
    c.lines.push_back(std::move(line));
    pos = c.lines.back().next;
  }
  return c;
}

}  // namespace

bool TIniFile::SectionExists(const QString& section) const {
  const Contents c = load(path_);
  const int s = c.findSection(section);
  if (s < 0) return false;
  for (int i = s + 1; i < c.sectionEnd(s); ++i)
    if (c.lines[i].kind == Line::Key) return true;
  return false;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const Contents c = load(path_);
  const int k = c.findKey(section, key);
  if (k < 0) return def;
  QString text = c.value(c.lines[k]);
  if (text.size() > kMaxValueLength) {
    // Never leave half of a surrogate pair at the end.
    text.truncate(text[kMaxValueLength - 1].isHighSurrogate() ? kMaxValueLength - 1 : kMaxValueLength);
  }
  return text;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  return profileInteger(ReadString(section, key, QString())).value_or(def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  writeValue(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  writeValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::writeValue(const QString& section, const QString& key, const QString& value) {
  const auto fail = [this] { throw Error(QStringLiteral("Unable to write to %1").arg(path_)); };

  const Contents c = load(path_);
  // A file that is there but cannot be read must not be replaced by one
  // that holds only this key.
  if (!c.readable && QFile::exists(path_)) fail();

  QByteArray out = c.bytes;
  const QByteArray eol = c.lineEnding();
  const QByteArray keyLine = key.toUtf8() + '=' + value.toUtf8();

  const int s = c.findSection(section);
  const int k = c.findKey(section, key);
  if (k >= 0) {
    const Line& line = c.lines[k];
    out.replace(line.valueBegin, line.valueEnd - line.valueBegin, value.toUtf8());
  } else if (s >= 0) {
    // After the section's last key, or after its header when it has none.
    int after = s;
    for (int i = s + 1; i < c.sectionEnd(s); ++i)
      if (c.lines[i].kind == Line::Key) after = i;
    const Line& line = c.lines[after];
    // The last line of a file may lack its line ending.
    const QByteArray lead = c.endsWithLineFeed(line) ? QByteArray() : eol;
    out.insert(line.next, lead + keyLine + eol);
  } else {
    QByteArray add;
    if (!c.lines.empty()) {
      const Line& last = c.lines.back();
      if (!c.endsWithLineFeed(last)) add += eol;
      // A blank line between the sections, unless there is one already.
      const bool lastBlank = QByteArrayView(c.bytes).sliced(last.begin, last.end - last.begin).trimmed().isEmpty();
      if (!lastBlank) add += eol;
    }
    add += '[' + section.toUtf8() + ']' + eol + keyLine + eol;
    out += add;
  }

  // Temporary file, then an atomic rename: the old file or the new, never half.
  if (!writeWhole(path_, out).isEmpty()) fail();
  removeLeftovers(path_);
}

}  // namespace platform
