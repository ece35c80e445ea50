// "Save picture..." and "Save sample sheet as PDF..." in the sample box's
// context menu: the bar code as a picture file, and the sheet that Print
// draws as a PDF file, for a desktop with no printer or to send on.
#pragma once

#include <QString>

class QAction;
class QMenu;
class TZebrinInput;

namespace app {

// The file name offered for the data: the data with every character that
// file names should avoid (path separators, the wildcard and quoting
// characters of the desktops, control characters) made "_", blanks and dots
// trimmed from both ends, then tail ("ABC.png", "ABC sheet.pdf"). Data that
// leaves nothing gives "barcode" + tail.
QString fileNameFor(const QString& data, const QString& tail);

// The two entries in a sample box's context menu, available while a Make's
// result stands.
struct SaveEntries {
  QAction* picture = nullptr;
  QAction* sheet = nullptr;
};
SaveEntries addSaveEntries(QMenu& menu);

// Runs the entry chosen from the menu when it is one of entries; the menu
// is closed by then. False when chosen is another entry (or none).
bool runSaveEntry(TZebrinInput& window, const SaveEntries& entries, const QAction* chosen);

// The two commands. Each asks for a file in the save-file dialog, writes it
// whole or not at all, shows a failure in the standard error box with the
// system's reason, and gives the focus back to the data field.
void savePicture(TZebrinInput& window);
void saveSheet(TZebrinInput& window);

}  // namespace app
