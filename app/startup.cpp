#include <QFont>
#include <QGuiApplication>
#include <QScreen>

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
  WarningBox = new TWarningBox;
  Tip = new TTip;
  Form2 = new TForm2;
  ZebrinInput->setDialogs(WarningBox, Tip, Form2);
  Tip->setDataField(ZebrinInput->BarTextInput);
  Form2->setDataField(ZebrinInput->BarTextInput);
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

int run(int argc, char** argv, const StartedHook& started) {
  platform::TApplication application(argc, argv);
  const QString title = QString::fromUtf8(settings::kApplicationTitle);
  platform::setApplicationTitle(title);
  QGuiApplication::setApplicationName(QStringLiteral("zebrin"));
  QGuiApplication::setDesktopFileName(QStringLiteral("zebrin"));
  prepareFonts();
  createForms();

  // Centre of the desktop when first shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    ZebrinInput->move(platform::centredIn(ZebrinInput->size(), screen->availableGeometry()).topLeft());
  ZebrinInput->show();
  ZebrinInput->activateWindow();
  if (started) started(*ZebrinInput);
  const int result = application.exec();
  destroyForms();
  Q_UNUSED(result);
  return 0;
}

}  // namespace app
