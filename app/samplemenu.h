// The sample box's context menu: the box's own entries, then "Check
// scanning...", "Save picture...", "Save sample sheet as PDF...", "Labels
// from a list..." and "Bar width reduction...". Every entry learns what it
// acts on from one small source that the window hands over, never from the
// window's controls.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "labelsdialog.h"
#include "sheet.h"

class QPrinter;
class QTextDocument;
class QTextEdit;

namespace app {

// What the last successful Make left: the sample box, which shows it in its
// family and size (a restyle or the user's typing may have changed it
// since), and the options it was made with, which say how a scanner must
// read the pairs and the check character.
struct MadeSample {
  const QTextDocument* sample = nullptr;
  bool fullAscii = false;
  bool checksum = false;
};

// What the menu asks of the window that owns the sample box. Each function
// is asked when an entry needs it, so it sees the window as it stands then.
struct SampleMenuSource {
  // The result that stands, or nullopt while no Make's result does: the
  // entries that act on it are unavailable then.
  std::function<std::optional<MadeSample>()> made;
  // The data field, font and options as Print reads them for the sheet.
  std::function<output::SheetInput()> sheet;
  // The options and font as they stand, which new bar codes are made with.
  std::function<LabelOptions()> options;
  // The printer of the last Print, or null before one.
  std::function<const QPrinter*()> lastPrinter;
  // The bar width reduction setting, in dots (0 to
  // code39::kMaxBarWidthReduction), and storing a new one.
  std::function<int()> barWidthReduction;
  std::function<void(int)> setBarWidthReduction;
  // Called after an entry has run: the window takes the focus back.
  std::function<void()> done;
};

// Gives the sample box its context menu.
void addSampleMenu(QTextEdit& sampleBox, SampleMenuSource source);

}  // namespace app
