// The main window's data field.
#pragma once

#include <QFocusEvent>
#include <QLineEdit>

// The data field: a line edit that keeps its selection as it is when the
// focus arrives, also by the Tab key (QLineEdit would select all then), and
// when the focus leaves (QLineEdit would drop it). A click on a button or an
// option takes the focus away; the selected default text must still be
// selected when the command gives the focus back, so that typing replaces it.
class TDataEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    QFocusEvent plain(e->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
  }

  void focusOutEvent(QFocusEvent* e) override {
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    const bool cursorAtStart = cursorPosition() == start;
    QLineEdit::focusOutEvent(e);
    if (start < 0 || length == 0 || hasSelectedText()) return;
    // Put it back with the cursor at the end where it was.
    if (cursorAtStart)
      setSelection(start + length, -length);
    else
      setSelection(start, length);
  }
};
