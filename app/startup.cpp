#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "About.h"
#include "application.h"
#include "barfonts.h"
#include "forms.h"
#include "platform.h"
#include "settings.h"
#include "tips.h"
#include "warning.h"
#include "windowing.h"
#include "zebrin.h"

TZebrinInput* ZebrinInput = nullptr;
TWarningBox* WarningBox = nullptr;
TTip* Tip = nullptr;
TForm2* Form2 = nullptr;

namespace app {

void prepareFonts() {
  platform::substituteClassicFonts();
  barfonts::loadBarFonts(QCoreApplication::applicationDirPath());
}

void createForms() {
  ZebrinInput = new TZebrinInput;
  // The dialogs belong to the main window: each stays in front of it while
  // it is up, and none can be left minimised behind it.
  WarningBox = new TWarningBox(ZebrinInput);
  Tip = new TTip(ZebrinInput);
  Form2 = new TForm2(ZebrinInput);
  ZebrinInput->setDialogs(WarningBox, Tip, Form2);
  Tip->setDataField(ZebrinInput->dataField());
  Form2->setDataField(ZebrinInput->dataField());
}

void destroyForms() {
  delete Form2;
  Form2 = nullptr;
  delete Tip;  // gives the focus back to the data field on its way out
  Tip = nullptr;
  delete WarningBox;
  WarningBox = nullptr;
  delete ZebrinInput;
  ZebrinInput = nullptr;
}

namespace {

// What Qt says while it connects to the display, held back: if it cannot
// connect, it would print its own lines and abort the program.
QtMessageHandler outerHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldBack;

void holdBack(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    heldBack.append({type, message});
    return;
  }
  // The only failure here is a window system that cannot be reached: say
  // so on one line and leave with the usual failure status.
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    std::fputs("zebrin: no display to open the window on (DISPLAY is not set)\n", stderr);
  else
    std::fprintf(stderr, "zebrin: cannot open the window on the display \"%s\"\n",
                 display.isEmpty() ? qgetenv("WAYLAND_DISPLAY").constData() : display.constData());
  std::fflush(stderr);
  std::_Exit(1);
}

// The application object, made with Qt's messages held back until the
// display is open; then they go where they would have gone.
std::unique_ptr<platform::TApplication> openApplication(int& argc, char** argv) {
  outerHandler = qInstallMessageHandler(holdBack);
  auto application = std::make_unique<platform::TApplication>(argc, argv);
  qInstallMessageHandler(outerHandler);
  const QMessageLogContext context;
  for (const auto& [type, message] : std::as_const(heldBack)) {
    if (outerHandler)
      outerHandler(type, context, message);
    else
      std::fprintf(stderr, "%s\n", qPrintable(message));
  }
  heldBack.clear();
  return application;
}

}  // namespace

int run(int argc, char** argv, const StartedHook& started) {
  const std::unique_ptr<platform::TApplication> opened = openApplication(argc, argv);
  platform::TApplication& application = *opened;
  const QString title = QString::fromUtf8(settings::kApplicationTitle);
  platform::setApplicationTitle(title);
  QGuiApplication::setApplicationName(QStringLiteral("zebrin"));
  QGuiApplication::setDesktopFileName(QStringLiteral("zebrin"));
  platform::substituteClassicFonts();
  createForms();

  // Centre of the desktop when first shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    ZebrinInput->move(platform::centredIn(ZebrinInput->size(), screen->availableGeometry()).topLeft());
  ZebrinInput->show();
  ZebrinInput->activateWindow();
  // Nothing on the window as it opens is set in a bar-code font; the first
  // turn of the loop registers them, before any command can ask for one.
  QMetaObject::invokeMethod(
      &application, [] { barfonts::loadBarFonts(QCoreApplication::applicationDirPath()); }, Qt::QueuedConnection);
  if (started) started(*ZebrinInput);
  const int result = application.exec();
  destroyForms();
  Q_UNUSED(result);
  return 0;
}

}  // namespace app
