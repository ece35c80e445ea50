// The four windows of the program, made at start-up in this order and kept
// until it ends: the main window first, then its three dialogs.
#pragma once

#include <functional>

class QWidget;
class TZebrinInput;
class TWarningBox;
class TTip;
class TForm2;

extern TZebrinInput* ZebrinInput;
extern TWarningBox* WarningBox;
extern TTip* Tip;
extern TForm2* Form2;

namespace app {

// Called once with the main window, after it is shown and just before the
// event loop starts; lets a harness watch the real start-up.
using StartedHook = std::function<void(QWidget& mainWindow)>;

// What main() does, from the application object to the end of its loop.
int run(int argc, char** argv, const StartedHook& started = {});

// Font look-ups and the bar-code fonts the windows rely on.
void prepareFonts();
// Makes the four windows, in order; destroyForms() frees them in reverse.
void createForms();
void destroyForms();

}  // namespace app
