// zebrin-encode --sheet: the window program's printed sample sheet, written
// to a PDF file, by zebrin-encode-qt.
#pragma once

#include <string>

#include "code39.h"
#include "sheetpdf.h"

namespace cli {

// The page the sheet is written on (output/sheetpdf.h): US Letter, drawn
// from a quarter of an inch in, where a printer's printable area begins.
inline constexpr double kSheetMarginPoints = output::kSheetMarginPoints;

struct SheetRequest {
  std::string outPath;             // the PDF to write, as given on the command line
  int dpi = output::kSheetPdfDpi;  // the resolution the layout is computed for
  bool humanReadable = false;
  char sizeLetter = code39::kDefaultSizeLetter;  // 'A'..'F'
  bool checksum = false;                         // --checksum was given
  bool fullAscii = false;                        // --full-ascii was given
  std::string data;                              // DATA as given
  std::string fontString;                        // "*" + encoded data + "*"
  int barWidthReduction = 0;                     // dots at dpi off every bar of the samples
};

// Writes the sheet; the Qt application must exist. Messages go to standard
// error (report.h); returns the exit status (0, or 1 when the
// file could not be written, in which case no file is left behind).
int writeSheet(const SheetRequest& request);

}  // namespace cli
