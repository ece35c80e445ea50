// The Tip of the Day window: one tip of the tips file with its number, and
// steps forward and back through the tips. The window holds no counter of
// its own: "Position" in the tips file says where the user stands.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class QShowEvent;
namespace Ui {
class TTip;
}

class TTip : public QDialog {
  Q_OBJECT

 public:
  explicit TTip(QWidget* parent = nullptr);
  ~TTip() override;

  // Makes the window's controls now, if they are not made yet. They are
  // made when the window is first shown or shows a tip, not with the window:
  // with the tips off at start-up a run may never need them, and the main
  // window should not wait for them.
  Q_INVOKABLE void makeControls();

  // The main window's data field, which gets the focus back on Exit and
  // when this window goes away.
  void setDataField(QWidget* field);

  // Handlers.
  void FormActivate();       // each showing: the tip at the stored position
  void NextTipClick();       // Next Tip
  void SpeedButton1Click();  // Previous tip
  void ExitTipsClick();      // Exit: focus back to the data field
  void FormDestroy();        // going away: focus back to the data field

  // Shows the tip at the stored position and stores the position after it.
  void ShowTip();
  // Stores the position before the tip on screen, then shows it.
  void PreviousTip();

 public:
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void placeOverMainWindow();
  void focusDataField();

  std::unique_ptr<Ui::TTip> ui_;
  QPointer<QWidget> dataField_;
  int showings_ = 0;  // tells one showing from the next
};
