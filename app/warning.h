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

  // Whether the user has ticked "Don't show this warning box again".
  bool dontShowAgain() const;

 protected:
  // Every showing starts centred on the screen with the OK button focused, so
  // Enter closes it at once.
  void showEvent(QShowEvent* event) override;

 private:
  const std::unique_ptr<Ui::TWarningBox> ui_;
};
