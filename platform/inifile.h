// TIniFile: the classic profile-file rules over one INI file, for one
// operation at a time. Nothing is cached: every call reads the file as it is
// now, and every write reaches the file before the call returns.
//
// The syntax we read and write:
// - Lines end in LF or CRLF. A UTF-8 byte-order mark at the start is skipped
//   on reading and kept on writing.
// - "[name]" opens a section; the name is what lies between the brackets,
//   without the blanks around it ("[]" opens a section with an empty name).
//   Text after the closing bracket is ignored.
// - "key=value" gives a value. Blanks (spaces, tabs) around the key and
//   around the value are not part of them; the value is everything after the
//   first "=", quotes included (they are not stripped).
// - Lines whose first non-blank character is ";" or "#" are comments. Blank
//   lines, lines without "=" and lines before the first section hold nothing.
// - Section and key names match without regard to letter case. When a name
//   appears twice, the first one wins: the first section of that name is the
//   section, the first key of that name in it is the key.
// - The file is UTF-8. A value that is not valid UTF-8 is read as Latin-1, so
//   a file saved by an old 8-bit editor still reads as text.
//
// A write replaces the value of the key where it stands (keeping the key's
// spelling, the text up to the "=" and the blanks after it, and the line's
// own ending) or adds the key at the end of its section, or the section at
// the end of the file; every other byte of the file stays as it was. New
// lines take the line ending of the file's first line (LF for a new file).
// The file is written through a temporary file and an atomic rename, so a
// crash leaves the old or the new file, never half of one. A writer killed
// between the two leaves its temporary file ("<name>.XXXXXX") behind; each
// successful write removes such files of this file's name that are older
// than a minute (a younger one may belong to a writer still at work). A write
// that fails throws platform::Error("Unable to write to <path>").
#pragma once

#include <QString>
#include <utility>

namespace platform {

class TIniFile {
 public:
  explicit TIniFile(QString path) : path_(std::move(path)) {}

  const QString& FileName() const { return path_; }

  // True when the section holds at least one key. A header with no key under
  // it, and every section of a missing or unreadable file, count as absent.
  bool SectionExists(const QString& section) const;

  // The key's text, or def when the key is missing. A key that is present
  // with an empty value gives "". At most kMaxValueLength characters.
  QString ReadString(const QString& section, const QString& key, const QString& def) const;

  // Signed 32-bit decimal; a text of more than two characters that starts
  // with "0x" or "0X" is hexadecimal (its 32-bit pattern, so 0xFFFFFFFF is
  // -1). Missing, empty or anything else: def.
  int ReadInteger(const QString& section, const QString& key, int def) const;

  // ReadInteger with 1 or 0 as the default; any integer but 0 is true.
  bool ReadBool(const QString& section, const QString& key, bool def) const;

  // Decimal, with a minus sign when negative.
  void WriteInteger(const QString& section, const QString& key, int value);
  // "1" or "0".
  void WriteBool(const QString& section, const QString& key, bool value);

  static constexpr int kMaxValueLength = 2047;

 private:
  void writeValue(const QString& section, const QString& key, const QString& value);

  QString path_;
};

}  // namespace platform
