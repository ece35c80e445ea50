// The tips file: the Tip of the Day texts and their state, in an INI file
// beside the executable. Every access opens the file anew; nothing of it is
// kept in memory, so the file alone records where the user stands.
//
// Where the file beside the program cannot be written (a system-wide
// install: the program's folder belongs to root), the user's state goes to
// a copy of it in the user's configuration folder: the first write makes
// the copy from the shipped file and writes there, and from then on every
// access reads and writes the copy. Where the file beside the program can be
// written, it is the one, and the copy is never looked at.
#pragma once

#include <QString>
#include <optional>

#include "inifile.h"

namespace tipsfile {

// The tips file of the running executable, formed anew at each call.
QString TipsFilePath();

// The user's copy of a tips file: $XDG_CONFIG_HOME/zebrin/ and the file's
// own name ($XDG_CONFIG_HOME unset, empty or relative: ~/.config).
QString userCopyPathFor(const QString& tipsFilePath);

// Whether a write to the file would succeed as far as permissions tell: its
// folder may be written, and the file is missing or a writable file.
bool canWrite(const QString& path);

// The file that accesses read: the one beside the program, or the user's
// copy when that one cannot be written and the copy exists.
QString activeTipsFilePath();

// The file that a write goes to: the file accesses read when it can be
// written; otherwise the user's copy, made first from the shipped file (or
// left to the write to create, when there is no shipped file). Throws
// platform::Error("Unable to write to <copy>") when the copy cannot be made.
QString writableTipsFilePath();

// One access to the tips file, as the tips operations make it: reads go to
// the active file; the first write settles on the writable one (making the
// user's copy when it must), and the reads after it follow.
class TipsIni {
 public:
  TipsIni() : path_(activeTipsFilePath()) {}

  const QString& FileName() const { return path_; }

  bool SectionExists(const QString& section) const { return ini().SectionExists(section); }
  QString ReadString(const QString& section, const QString& key, const QString& def) const {
    return ini().ReadString(section, key, def);
  }
  int ReadInteger(const QString& section, const QString& key, int def) const {
    return ini().ReadInteger(section, key, def);
  }
  bool ReadBool(const QString& section, const QString& key, bool def) const {
    return ini().ReadBool(section, key, def);
  }
  void WriteInteger(const QString& section, const QString& key, int value) {
    writable().WriteInteger(section, key, value);
  }
  void WriteBool(const QString& section, const QString& key, bool value) { writable().WriteBool(section, key, value); }

 private:
  platform::TIniFile ini() const { return platform::TIniFile(path_); }
  platform::TIniFile writable() {
    if (!settled_) {
      path_ = writableTipsFilePath();
      settled_ = true;
    }
    return platform::TIniFile(path_);
  }

  QString path_;
  bool settled_ = false;
};

// The name rule on an executable path: a trailing extension gives way to
// "tips.ini" ("/opt/z/zebrin.bin" -> "/opt/z/zebrintips.ini"); a dot in a
// folder name is not an extension ("/opt/a.b/zebrin" -> "/opt/a.b/zebrintips.ini").
QString tipsFilePathFor(const QString& executablePath);

// The start-up flag: "Enabled" of [TipoftheDay], true when it is missing.
// When the section holds no key (or the file is missing) it shows the
// not-found warning and gives std::nullopt.
std::optional<bool> ReadTipsEnabled();

// Stores the start-up flag, creating the file or section when missing.
// Throws platform::Error when the file cannot be written.
void WriteTipsEnabled(bool enabled);

// The tip steps of the Tip of the Day window (ShowTip, PreviousTip): their
// reads and writes; the window shows what they read.

// True when the file has its [TipoftheDay] section (with a key in it); a
// missing file has none.
bool hasTips();

// The stored position, the stored maximum and the tip at the position.
struct TipAt {
  int position = 0;
  int maximum = 0;
  std::optional<QString> text;  // nullopt: not even the first tip is there
};

// The tip at the stored position. Past the last tip (or at a hole in the
// file) the position starts again at 0, stored before the first tip is
// read, so a bad file is not read twice over.
TipAt currentTip();

// Stores the position after the tip just shown.
void storePositionAfter(int position);

// Moves the stored position back so that currentTip() gives the tip before
// the one on screen (the position is the tip after it; 0 counts as if the
// last tip were on screen).
void stepBack();

// The program's settings beside the tip state, in their own section of the
// same file. The bar width reduction: whole dots taken off every bar for a
// printer that spreads ink; a missing or unreadable value reads as 0 (the
// caller judges the range).
int ReadBarWidthReduction();
// Stores it; throws platform::Error when the file cannot be written.
void WriteBarWidthReduction(int dots);

// The file's names and texts.
inline const QString kSection = QStringLiteral("TipoftheDay");
inline const QString kTips = QStringLiteral("Tips");
inline const QString kPosition = QStringLiteral("Position");
inline const QString kMaximum = QStringLiteral("Maximum");
inline const QString kEnabled = QStringLiteral("Enabled");
inline const QString kSettings = QStringLiteral("Settings");
inline const QString kBarWidthReduction = QStringLiteral("BarWidthReduction");
// The default of every tip read; a tip with exactly this text counts as none.
inline const QString kNoTip = QStringLiteral("XXXX");
inline const QString kNotFound =
    QStringLiteral("The Tip-of-the-Day file could not be found! Please re-install this product.");
inline const QString kBadFile = QStringLiteral("The Tip-of-the-Day file is bad! Please re-install this product.");

}  // namespace tipsfile
