// The main window's sample box.
#pragma once

#include <QEvent>
#include <QPalette>
#include <QTextDocument>
#include <QTextEdit>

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
