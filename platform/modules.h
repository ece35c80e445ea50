// Parts of the program that load at their first use: each is a module that
// lies beside the programs, in the build tree and once installed, so that a
// library serving one command is not loaded at every start.
#pragma once

#include <QString>

namespace platform {

// The folder modules are loaded from: the program's own, unless another was
// set (tests, which live elsewhere). An empty folder sets the program's own.
QString moduleFolder();
void setModuleFolder(const QString& folder);

// One entry point of one module, loaded at the first call of get() and kept
// for the rest of the run; loaded again when the module folder changes.
class ModuleEntry {
 public:
  ModuleEntry(const char* fileName, const char* entryName) : fileName_(fileName), entryName_(entryName) {}

  // The entry point, or null when the module could not be loaded; then
  // problem() gives the loader's reason, and missing() says it to the user
  // after `what` ("its reader", said of the command that needs it).
  void* get();
  QString problem();
  QString missing(const QString& what);

 private:
  const char* fileName_;
  const char* entryName_;
  bool tried_ = false;
  QString triedFolder_;
  void* entry_ = nullptr;
  QString problem_;
};

}  // namespace platform
