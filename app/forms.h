// The four windows of the program, made at start-up in this order and kept
// until it ends: the main window first, then its three dialogs.
#pragma once

class TZebrinInput;
class TWarningBox;
class TTip;
class TForm2;

extern TZebrinInput* ZebrinInput;
extern TWarningBox* WarningBox;
extern TTip* Tip;
extern TForm2* Form2;

namespace app {

// What main() does, from the application object to the end of its loop.
int run(int argc, char** argv);

// Font look-ups and the bar-code fonts the windows rely on.
void prepareFonts();
// Makes the four windows, in order; destroyForms() frees them in reverse.
void createForms();
void destroyForms();

}  // namespace app
