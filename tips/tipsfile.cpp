#include "tipsfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "inifile.h"
#include "platform.h"

namespace tipsfile {

QString tipsFilePathFor(const QString& executablePath) {
  const qsizetype last = std::max(executablePath.lastIndexOf(u'.'), executablePath.lastIndexOf(u'/'));
  QString path = executablePath;
  if (last >= 0 && path[last] == u'.') path.truncate(last);
  return path + QStringLiteral("tips.ini");
}

QString TipsFilePath() {
  return tipsFilePathFor(QCoreApplication::applicationFilePath());
}

std::optional<bool> ReadTipsEnabled() {
  const platform::TIniFile ini(TipsFilePath());
  if (!ini.SectionExists(kSection)) {
    platform::services().warning(kNotFound);
    return std::nullopt;
  }
  return ini.ReadBool(kSection, kEnabled, true);
}

void WriteTipsEnabled(bool enabled) {
  const QString path = TipsFilePath();
  platform::TIniFile ini(path);
  // Every start with the tips off sets the box from the file and so stores
  // the value just read. A write is a synced save, the slowest step of the
  // start-up; when the file already holds the value and a write would
  // succeed, the file after it would read the same, so skip it. A file that
  // cannot be written still gets the write, which reports the error.
  const QString value = enabled ? QStringLiteral("1") : QStringLiteral("0");
  const QFileInfo file(path);
  if (ini.ReadString(kSection, kEnabled, QString()) == value && file.isWritable() &&
      QFileInfo(file.absolutePath()).isWritable())
    return;
  ini.WriteBool(kSection, kEnabled, enabled);
}

}  // namespace tipsfile
