// The data field: a line edit that keeps its selection as it is when the
// focus arrives, also by the Tab key (QLineEdit would select all then).
#pragma once

#include <QFocusEvent>
#include <QLineEdit>

class TDataEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    QFocusEvent plain(e->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
  }
};
