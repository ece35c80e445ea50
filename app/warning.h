// The clip board warning: tells the user that not every program takes the
// font with a pasted bar code, and what to do then. One instance lives for
// the whole run; its check box is the only state, kept in memory only.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TWarningBox;
}

class TWarningBox : public QDialog {
  Q_OBJECT

 public:
  explicit TWarningBox(QWidget* parent = nullptr);
  ~TWarningBox() override;

  // Makes the box's controls now, if they are not made yet. They are made
  // when the box is first shown, not with the box: a run that never copies
  // never needs them, and the main window should not wait for them.
  Q_INVOKABLE void makeControls();
  void setVisible(bool visible) override;

  // Whether the user has ticked "Don't show this warning box again".
  bool dontShowAgain() const;

 protected:
  // Every showing starts centred on the screen with the OK button focused, so
  // Enter closes it at once.
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TWarningBox> ui_;
};
