#include "modules.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>

namespace platform {

namespace {
QString folderSet;
}  // namespace

QString moduleFolder() {
  return folderSet.isEmpty() ? QCoreApplication::applicationDirPath() : folderSet;
}

void setModuleFolder(const QString& folder) {
  folderSet = folder;
}

void* ModuleEntry::get() {
  const QString folder = moduleFolder();
  if (tried_ && folder == triedFolder_) return entry_;
  tried_ = true;
  triedFolder_ = folder;
  entry_ = nullptr;
  problem_.clear();
  const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1StringView(fileName_));
  // Only this file: no search path and no environment variable can name
  // another. Its own symbols stay its own.
  void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  if (module) entry_ = dlsym(module, entryName_);
  if (!entry_) {
    const char* why = dlerror();
    problem_ = why ? QString::fromLocal8Bit(why) : QFile::decodeName(path);
  }
  return entry_;
}

QString ModuleEntry::problem() {
  get();
  return problem_;
}

QString ModuleEntry::missing(const QString& what) {
  return QStringLiteral("%1 could not be loaded (%2). Installing Zebrin again puts it back.").arg(what, problem());
}

}  // namespace platform
