#include "tipsfile.h"

#include <QCoreApplication>
#include <algorithm>

#include "inifile.h"
#include "platform.h"

using namespace tipsfile;

QString TipsFilePathFor(const QString& executablePath) {
  const qsizetype last = std::max(executablePath.lastIndexOf(u'.'), executablePath.lastIndexOf(u'/'));
  QString path = executablePath;
  if (last >= 0 && path[last] == u'.') path.truncate(last);
  return path + QStringLiteral("tips.ini");
}

QString TipsFilePath() {
  return TipsFilePathFor(QCoreApplication::applicationFilePath());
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
  platform::TIniFile ini(TipsFilePath());
  ini.WriteBool(kSection, kEnabled, enabled);
}
