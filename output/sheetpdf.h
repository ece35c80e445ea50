// The sample sheet as a PDF file: the page Print draws, with the fonts
// embedded, for a user with no printer at hand (the window's "Save sample
// sheet as PDF...") and for zebrin-encode --sheet.
#pragma once

#include <QByteArray>
#include <QString>

#include "sheet.h"

namespace output {

// The page the sheet is written on: US Letter, with the drawing's origin a
// quarter of an inch in from the top-left corner, where a typical printer's
// printable area begins. Print draws from the printable area's corner, so
// the PDF puts everything where a printed sheet has it.
inline constexpr double kSheetMarginPoints = 18;

// The resolution the layout is computed for unless asked otherwise: fine
// enough that the bars' widths come out as the fonts draw them.
inline constexpr int kSheetPdfDpi = 600;

// The whole PDF of one sheet laid out for dpi dots per inch, with creator
// as the document's creator. Empty when it could not be drawn.
QByteArray sheetPdf(const SheetInput& input, int dpi, const QString& creator);

// Writes bytes to the file at path whole or not at all: into a temporary
// file beside it, renamed over it only once everything is written. Returns
// the system's reason when that failed ("Permission denied", "No space left
// on device"), an empty text when the file is written.
QString writeWhole(const QString& path, const QByteArray& bytes);

}  // namespace output
