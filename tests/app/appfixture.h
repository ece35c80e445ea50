// Starts the real windows the way the program does, with a tips file that
// keeps the tip window closed, and waits for the activation sequence.
#pragma once

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

#include "About.h"
#include "barfonts.h"
#include "controls.h"
#include "dataedit.h"
#include "fakeservices.h"
#include "forms.h"
#include "samplebox.h"
#include "tipsfile.h"
#include "zebrin.h"

class QMenu;

namespace testing_support {

void writeTipsFile(const QByteArray& content);

// The main window's controls, found by their names.
struct MainControls {
  explicit MainControls(QObject* window)
      : GroupBox1(control<QGroupBox>(window, "GroupBox1")),
        RadioButton1(control<QRadioButton>(window, "RadioButton1")),
        RadioButton2(control<QRadioButton>(window, "RadioButton2")),
        CheckBox1(control<QCheckBox>(window, "CheckBox1")),
        BarTextInput(static_cast<TDataEdit*>(control<QLineEdit>(window, "BarTextInput"))),
        BarTextOut(control<QLineEdit>(window, "BarTextOut")),
        CheckBox2(control<QCheckBox>(window, "CheckBox2")),
        ComboBox1(control<QComboBox>(window, "ComboBox1")),
        RadioGroup2(control<QGroupBox>(window, "RadioGroup2")),
        FontA(control<QRadioButton>(window, "FontA")),
        FontB(control<QRadioButton>(window, "FontB")),
        FontC(control<QRadioButton>(window, "FontC")),
        FontD(control<QRadioButton>(window, "FontD")),
        FontE(control<QRadioButton>(window, "FontE")),
        FontF(control<QRadioButton>(window, "FontF")),
        BarCodeOut(static_cast<TSampleBox*>(control<QTextEdit>(window, "BarCodeOut"))),
        Button3(control<QPushButton>(window, "Button3")),
        HelpButtonClick(control<QPushButton>(window, "HelpButtonClick")),
        BitBtn1(control<QPushButton>(window, "BitBtn1")),
        BitBtn2(control<QPushButton>(window, "BitBtn2")),
        BitBtn3(control<QPushButton>(window, "BitBtn3")),
        GroupBox2(control<QGroupBox>(window, "GroupBox2")),
        PointSize(control<QComboBox>(window, "PointSize")),
        TipCheckBox(control<QCheckBox>(window, "TipCheckBox")),
        SpeedButton1(control<QToolButton>(window, "SpeedButton1")),
        SpeedButton2(control<QToolButton>(window, "SpeedButton2")),
        Label2(control<QLabel>(window, "Label2")),
        Label3(control<QLabel>(window, "Label3")),
        Label4(control<QLabel>(window, "Label4")),
        Label5(control<QLabel>(window, "Label5")),
        Label6(control<QLabel>(window, "Label6")) {}

  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QCheckBox* CheckBox1;
  TDataEdit* BarTextInput;
  QLineEdit* BarTextOut;
  QCheckBox* CheckBox2;
  QComboBox* ComboBox1;
  QGroupBox* RadioGroup2;
  QRadioButton* FontA;
  QRadioButton* FontB;
  QRadioButton* FontC;
  QRadioButton* FontD;
  QRadioButton* FontE;
  QRadioButton* FontF;
  TSampleBox* BarCodeOut;
  QPushButton* Button3;
  QPushButton* HelpButtonClick;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QGroupBox* GroupBox2;
  QComboBox* PointSize;
  QCheckBox* TipCheckBox;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
};

// The controls of the running main window (ZebrinInput).
const MainControls& mainControls();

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

// Every test of the main window reads its controls.
using testing_support::mainControls;
