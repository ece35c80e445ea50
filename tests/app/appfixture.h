// Starts the real windows the way the program does, with a tips file that
// keeps the tip window closed, and waits for the activation sequence.
#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

#include "About.h"
#include "barfonts.h"
#include "fakeservices.h"
#include "forms.h"
#include "tipsfile.h"
#include "zebrin.h"

class QMenu;

namespace testing_support {

void writeTipsFile(const QByteArray& content);

// Makes the four windows, shows the main one and waits for its activation.
void startWindows(
    const QByteArray& tips = "[TipoftheDay]\nEnabled=0\nPosition=0\nMaximum=1\n[Tips]\n0=First\n1=Second\n");
void stopWindows();

// After a modal box has closed no window is active; make the main one so again.
void reactivate();

// Types data into the data field, sets Full ASCII and the checksum option and
// clicks Make; true when a result stands afterwards.
bool make(const QString& data, bool fullAscii = false, bool checksum = false);

// Right-clicks the sample box's text area and, while its context menu is up,
// runs atMenu with it; atMenu closes the menu (Esc, or choosing an entry).
void rightClickSample(const std::function<void(QMenu&)>& atMenu);

// Chooses the entry named objectName of an open menu, as the keyboard does.
void chooseEntry(QMenu& menu, const QString& objectName);

// A test of the running main window: the windows live for the whole test
// program, and every test function starts with a fresh record of what was
// asked of the desktop and the main window active.
class MainWindowTest : public QObject {
  Q_OBJECT

 protected:
  // Called once the windows are up, and before each test function.
  virtual void started() {}
  virtual void prepare() {}

  FakeServices fake;

  // The next print dialogs are confirmed with a PDF printer of dpi dots per
  // inch writing to file, its device pixels mapping exactly to PDF points.
  void answerPrintDialogWithPdf(const QString& file, int dpi);

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
};

}  // namespace testing_support
