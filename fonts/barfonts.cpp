#include "barfonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QStringList>

#include "installpaths.h"

int barfonts::loadBarFonts(const QString& executableDir) {
  const QDir base(executableDir);
  const QStringList folders = {base.filePath(QStringLiteral("fonts")),
                               base.filePath(QString::fromUtf8(settings::kPrivateToFontDir))};
  int loaded = 0;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.ttf")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files) {
      if (QFontDatabase::addApplicationFont(dir.filePath(file)) != -1) ++loaded;
    }
  }
  return loaded;
}
