// "Save picture..." and "Save sample sheet as PDF..." in the sample box's
// context menu: the bar code as a picture file, and the sheet that Print
// draws as a PDF file, for a desktop with no printer or to send on.
#pragma once

#include <QString>

#include "samplemenu.h"

namespace app {

// The file name offered for the data: the data with every character that
// file names should avoid (path separators, the wildcard and quoting
// characters of the desktops, control characters) made "_", blanks and dots
// trimmed from both ends, then tail ("ABC.png", "ABC sheet.pdf"). Data that
// leaves nothing gives "barcode" + tail.
QString fileNameFor(const QString& data, const QString& tail);

// The two commands of the sample box's menu. Each asks for a file in the
// save-file dialog and writes it whole or not at all; a failure raises
// platform::Error with the system's reason. The picture is the sample's, in
// its family and size; the sheet is the page Print draws, read from the
// source once the dialog has closed. Both narrow the bars by the source's
// bar width reduction.
void savePicture(const SampleMenuSource& source);
void saveSheet(const SampleMenuSource& source);

}  // namespace app
