// The clip board warning: tells the user that not every program takes the
// font with a pasted bar code, and what to do then. One instance lives for
// the whole run; its check box is the only state, kept in memory only.
#pragma once

#include <QDialog>

#include "ui_warning.h"

class TWarningBox : public QDialog, public Ui::TWarningBox {
  Q_OBJECT

 public:
  explicit TWarningBox(QWidget* parent = nullptr);

 protected:
  // Every showing starts centred on the screen with the OK button focused, so
  // Enter closes it at once.
  void showEvent(QShowEvent* event) override;
};
