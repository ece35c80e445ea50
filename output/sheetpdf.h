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

}  // namespace output
