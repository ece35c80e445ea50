// The main window's two editable boxes with behaviour of their own: the data
// field and the sample box.
#pragma once

#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTextDocument>
#include <QTextEdit>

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

// The sample box: a rich-text box the user may type in, that behaves like the
// desktop's rich-text boxes.
// - Its selection shows only while it has the focus. The restyle and Copy
//   select the sample and hand the focus back to the data field; a sample
//   drawn white on a highlight would not scan from the screen. The selection
//   itself stays, only its drawing goes: the text edit draws an unfocused
//   selection with the inactive highlight colours, and an empty brush there
//   draws the text as it is.
// - Tab and Shift+Tab move the focus on (set in the form).
// - What the program writes into it is not an edit the user can undo: write
//   it through writeWithoutUndo. The user's own typing stays undoable.
class TSampleBox : public QTextEdit {
 public:
  explicit TSampleBox(QWidget* parent = nullptr) : QTextEdit(parent) { hideInactiveSelection(); }

  template <typename Write>
  void writeWithoutUndo(Write&& write) {
    // Turning undo off drops the history, as a program's own write into a
    // rich-text box does on the desktop; the next typing starts a new one.
    document()->setUndoRedoEnabled(false);
    write();
    document()->setUndoRedoEnabled(true);
  }

 protected:
  void changeEvent(QEvent* e) override {
    QTextEdit::changeEvent(e);
    // A new style or palette brings its own highlight back.
    if (e->type() == QEvent::PaletteChange && !settingPalette_) hideInactiveSelection();
  }

 private:
  void hideInactiveSelection() {
    QPalette p = palette();
    if (p.brush(QPalette::Inactive, QPalette::Highlight).style() == Qt::NoBrush &&
        p.brush(QPalette::Inactive, QPalette::HighlightedText).style() == Qt::NoBrush)
      return;
    p.setBrush(QPalette::Inactive, QPalette::Highlight, QBrush());
    p.setBrush(QPalette::Inactive, QPalette::HighlightedText, QBrush());
    settingPalette_ = true;
    setPalette(p);
    settingPalette_ = false;
  }

  bool settingPalette_ = false;
};
