#include "links.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include "installpaths.h"
#include "platform.h"
#include "settings.h"

namespace app {

QString helpDocumentFor(const QString& workingDir, const QString& programDir) {
  const QString name = QString::fromUtf8(settings::kHelpDocument);
  // The working directory comes first, where the help has always been
  // looked for; then beside the program (the build tree), then the
  // installed help.
  if (QFileInfo(QDir(workingDir), name).isFile()) return name;
  const QString helpDir = QString::fromUtf8(settings::kPrivateToHelpDir);
  for (const QString& folder : {programDir, QDir(programDir).filePath(helpDir)}) {
    const QFileInfo installed(QDir(folder), name);
    if (installed.isFile()) return QDir::cleanPath(installed.absoluteFilePath());
  }
  return name;
}

QString htmlHelpIndex() {
  const QFileInfo index(QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html"));
  // Installed, help/ beside the program is a link into the shared folder:
  // name the folder the pages are really in.
  return index.exists() ? index.canonicalFilePath() : QDir::cleanPath(index.absoluteFilePath());
}

void openHelp() {
  const QString document = helpDocumentFor(QDir::currentPath(), QCoreApplication::applicationDirPath());
  if (!platform::services().openDocument(document))
    throw platform::Error(
        QStringLiteral("The help could not be opened: this desktop has no program for it and no web browser. "
                       "Install a web browser and open %1 in it")
            .arg(QDir::toNativeSeparators(htmlHelpIndex())));
}

void openProductPage() {
  platform::services().openDocument(QString::fromUtf8(settings::kWebAddress) +
                                    QString::fromUtf8(settings::kProductPagePath));
}

}  // namespace app
