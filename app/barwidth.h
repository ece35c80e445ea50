// "Bar width reduction..." in the sample box's context menu: the setting a
// printer that spreads ink needs. Every bar of the pictures (the clipboard's
// and "Save picture...") and of the sheet saved as PDF is drawn that many
// whole dots narrower, so the print comes out at the bars' true widths, and
// Check scanning grades the printers with that much ink spread. The sample
// box, the rich text Copy puts on the clipboard and Print keep the fonts as
// they are.
#pragma once

#include <QDialog>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

// The setting's modal dialog: the reduction in dots, OK and Cancel.
class TBarWidthReduction : public QDialog {
  Q_OBJECT

 public:
  explicit TBarWidthReduction(int dots, QWidget* parent = nullptr);

  // The reduction as it stands in the dialog.
  int dots() const;

  QLabel* Explanation = nullptr;
  QSpinBox* Dots = nullptr;
  QDialogButtonBox* Buttons = nullptr;
};

namespace app {

// The stored setting: whole dots from 0 to code39::kMaxBarWidthReduction; a
// missing or bad stored value gives 0.
int barWidthReduction();
// Stores a reduction; a value outside 0 to code39::kMaxBarWidthReduction is
// refused with platform::Error, and nothing is stored.
void setBarWidthReduction(int dots);

// Shows the dialog with the reduction current; the reduction chosen, or
// nullopt when the user cancelled.
std::optional<int> askBarWidthReduction(int current, QWidget* parent);

}  // namespace app
