#include "tipsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdint>

#include "inifile.h"
#include "platform.h"
#include "wholefile.h"

namespace tipsfile {
namespace {

// Position arithmetic wraps like the file's 32-bit integers instead of
// overflowing; a wrapped position simply finds no tip and starts over at 0.
int wrap32(qint64 value) {
  return static_cast<int>(static_cast<std::uint32_t>(value));
}

}  // namespace

QString tipsFilePathFor(const QString& executablePath) {
  const qsizetype last = std::max(executablePath.lastIndexOf(u'.'), executablePath.lastIndexOf(u'/'));
  QString path = executablePath;
  if (last >= 0 && path[last] == u'.') path.truncate(last);
  return path + QStringLiteral("tips.ini");
}

QString TipsFilePath() {
  return tipsFilePathFor(QCoreApplication::applicationFilePath());
}

QString userCopyPathFor(const QString& tipsFilePath) {
  QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (home.isEmpty() || !QDir::isAbsolutePath(home)) home = QDir::homePath() + QStringLiteral("/.config");
  return home + QStringLiteral("/zebrin/") + QFileInfo(tipsFilePath).fileName();
}

bool canWrite(const QString& path) {
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  // A write replaces the file through a new one in the same folder.
  if (!folder.isDir() || !folder.isWritable()) return false;
  return !file.exists() || (file.isFile() && file.isWritable());
}

QString activeTipsFilePath() {
  const QString shipped = TipsFilePath();
  if (canWrite(shipped)) return shipped;
  const QString copy = userCopyPathFor(shipped);
  return QFileInfo::exists(copy) ? copy : shipped;
}

namespace {

// Makes the folders of the user's copy that are missing, private to the
// user as the configuration folders are meant to be.
bool makeFolders(const QString& folder) {
  QStringList missing;
  for (QFileInfo f(folder); !f.exists(); f = QFileInfo(f.absolutePath())) {
    missing.prepend(f.absoluteFilePath());
    if (f.isRoot()) break;
  }
  for (const QString& dir : missing) {
    if (!QDir().mkdir(dir)) return false;
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  return QFileInfo(folder).isDir();
}

}  // namespace

QString writableTipsFilePath() {
  const QString active = activeTipsFilePath();
  if (active != TipsFilePath() || canWrite(active)) return active;
  const QString copy = userCopyPathFor(active);
  const auto fail = [&copy] { throw platform::Error(QStringLiteral("Unable to write to %1").arg(copy)); };
  if (!makeFolders(QFileInfo(copy).absolutePath())) fail();
  // No shipped file (or something else in its place): the write creates
  // the copy, as it would have created the file beside the program.
  if (!QFileInfo(active).isFile()) return copy;
  QFile shipped(active);
  if (!shipped.open(QIODevice::ReadOnly)) fail();
  const QByteArray bytes = shipped.readAll();
  if (shipped.error() != QFileDevice::NoError) fail();
  // A new file of the user's (QFile::copy would keep the shipped file's
  // read-only mode), whole or not at all.
  if (!platform::writeWhole(copy, bytes).isEmpty()) fail();
  return copy;
}

std::optional<bool> ReadTipsEnabled() {
  const TipsIni ini;
  if (!ini.SectionExists(kSection)) {
    platform::services().warning(kNotFound);
    return std::nullopt;
  }
  return ini.ReadBool(kSection, kEnabled, true);
}

void WriteTipsEnabled(bool enabled) {
  TipsIni ini;
  // Every start with the tips off sets the box from the file and so stores
  // the value just read. A write is a synced save, the slowest step of the
  // start-up; when the file already holds the value and a write would
  // succeed, the file after it would read the same, so skip it. A file that
  // cannot be written still gets the write, which makes the user's copy or
  // reports the error.
  const QString value = enabled ? QStringLiteral("1") : QStringLiteral("0");
  if (ini.ReadString(kSection, kEnabled, QString()) == value && canWrite(ini.FileName())) return;
  ini.WriteBool(kSection, kEnabled, enabled);
}

bool hasTips() {
  return TipsIni().SectionExists(kSection);
}

TipAt currentTip() {
  TipsIni ini;
  TipAt tip;
  tip.position = ini.ReadInteger(kSection, kPosition, 0);
  tip.maximum = ini.ReadInteger(kSection, kMaximum, 1);
  QString text = ini.ReadString(kTips, QString::number(tip.position), kNoTip);
  if (text == kNoTip) {
    tip.position = 0;
    ini.WriteInteger(kSection, kPosition, 0);
    text = ini.ReadString(kTips, QStringLiteral("0"), kNoTip);
  }
  if (text != kNoTip) tip.text = text;
  return tip;
}

void storePositionAfter(int position) {
  TipsIni().WriteInteger(kSection, kPosition, wrap32(qint64(position) + 1));
}

void stepBack() {
  TipsIni ini;
  const int p = ini.ReadInteger(kSection, kPosition, 0);
  qint64 target;
  if (p == 1) {
    target = ini.ReadInteger(kSection, kMaximum, 0);
  } else if (p == 0) {
    target = qint64(ini.ReadInteger(kSection, kMaximum, 0)) - 1;
  } else {
    target = qint64(p) - 2;
  }
  ini.WriteInteger(kSection, kPosition, wrap32(target));
}

int ReadBarWidthReduction() {
  return TipsIni().ReadInteger(kSettings, kBarWidthReduction, 0);
}

void WriteBarWidthReduction(int dots) {
  TipsIni().WriteInteger(kSettings, kBarWidthReduction, dots);
}

}  // namespace tipsfile
