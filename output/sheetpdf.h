// The sample sheet as a PDF file: the page Print draws, with the fonts
// embedded, for a user with no printer at hand (the window's "Save sample
// sheet as PDF...") and for zebrin-encode --sheet.
#pragma once

#include <QByteArray>
#include <QString>

#include "sheet.h"

class QPainter;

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
// as the document's creator. With a bar width reduction the six samples'
// bars are drawn as shapes, each barWidthReduction dots narrower than the
// font draws it (half from each side); without one they are the font's text.
// Empty when it could not be drawn.
QByteArray sheetPdf(const SheetInput& input, int dpi, const QString& creator, int barWidthReduction = 0);

// A sample of the sheet drawn as the font draws it, with every bar
// reduction dots narrower: the bars as rectangles at the outlines' places,
// and the readable text of the HR types (and the characters, for a reader
// of the file) as the font's text, which shows only below the bars. Never
// narrows a bar to nothing: a reduction that would is cut to the whole dots
// that leave the thinnest bar one dot or more.
void paintReducedSample(QPainter& painter, const SheetText& sample, int dpiY, int reduction);

}  // namespace output
