// Sheets of labels from a list: each bar code set in a Stavemark font on its
// label, as planned by labels/sheetplan.h, written as a PDF (the fonts
// embedded once for the whole file), printed, or drawn as a preview.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "code39.h"
#include "list.h"
#include "sheetplan.h"
#include "templates.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace output {

// What a run of labels is made from.
struct LabelRequest {
  std::string list;  // CSV bytes, one label per row (UTF-8 from the window)
  labels::ListSpec columns;
  code39::Options encoding;
  labels::SymbolStyle style;
  std::size_t skip = 0;
};

// A run ready to draw: the encoded rows and where they go. errors lists
// every row that cannot be made (the run then makes nothing), problem a
// fault of the whole request (a column that does not exist, a label too
// short for the bars).
struct LabelJob {
  labels::Template sheet;
  labels::SymbolStyle style;
  std::vector<std::string> fontStrings;  // "*...*", one per row
  QStringList texts;                     // the text line of each row, when asked for
  std::vector<std::size_t> lines;        // each row's input line
  labels::SheetPlan plan;
  std::vector<labels::RowError> errors;
  QString problem;

  bool ok() const { return problem.isEmpty() && errors.empty(); }
  std::size_t pages() const { return plan.pages.size(); }
};

// Reads, encodes and places every row. The list's bytes reach the encoder
// as they are, as zebrin-encode hands on every line; the text line is read
// as UTF-8.
LabelJob prepareLabels(const labels::Template& sheet, const LabelRequest& request);

// The family a run is set in.
QString labelFamily(const labels::SymbolStyle& style);

// Draws one page of the job on a device laid out at the job's resolution
// (one device unit is one printer dot, the page's top-left corner at 0, 0).
void paintLabelPage(QPainter& painter, const LabelJob& job, std::size_t page);

// The whole run as a PDF, one page per sheet. Empty when it could not be drawn.
QByteArray labelsPdf(const LabelJob& job, const QString& creator);

// The run on the printer, full page, one sheet per page. Throws
// platform::Error("Printer selected is not valid") when the job cannot start.
void printLabels(QPrinter& printer, const LabelJob& job);

// A page as the user will see it printed, at dpi dots per inch, with the
// labels' outlines drawn in light grey (they are not printed).
QImage labelPagePreview(const LabelJob& job, std::size_t page, int dpi);

}  // namespace output
