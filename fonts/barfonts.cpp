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
    // The suffix is tested here rather than given as a name filter: a
    // filter is a wildcard pattern, which Qt compiles as a regular
    // expression, and that alone brings half a megabyte of the expression
    // library into memory at every start.
    const QStringList files = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files) {
      if (!file.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive)) continue;
      if (QFontDatabase::addApplicationFont(dir.filePath(file)) != -1) ++loaded;
    }
  }
  return loaded;
}
