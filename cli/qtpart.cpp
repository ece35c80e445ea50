#include "qtpart.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

#include "barfonts.h"

namespace cli {
namespace {

// Qt notes on standard error that it falls back to a runtime folder of its
// own when XDG_RUNTIME_DIR is not set, as under cron or a plain ssh login.
// Nothing of ours uses that folder, and a command-line tool that succeeds
// should say nothing; every other Qt message still gets through.
QtMessageHandler qtHandler = nullptr;

void quietRuntimeDirNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  qtHandler(type, context, message);
}

int qtArgc = 1;
char* qtArgv[] = {nullptr, nullptr};

}  // namespace

std::unique_ptr<QGuiApplication> startQt(const char* argv0) {
  // Drawing into a file needs no window system. Without this a DISPLAY that
  // is set but cannot be reached (an ssh session, a stale variable) would
  // abort the program; someone who sets QT_QPA_PLATFORM gets what they asked for.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qtHandler = qInstallMessageHandler(quietRuntimeDirNote);
  qtArgv[0] = const_cast<char*>(argv0);
  return std::make_unique<QGuiApplication>(qtArgc, qtArgv);
}

bool loadBarFamily(const QString& family) {
  // In the build tree this program lies in bin/ beside fonts/; installed, it
  // lies in the private folder, from which loadBarFonts finds the installed
  // fonts too.
  barfonts::loadBarFonts(QCoreApplication::applicationDirPath());
  return QFontDatabase::families().contains(family);
}

}  // namespace cli
