// "Check scanning..." in the sample box's context menu: will the sample, in
// its family and size, scan from this screen and from the printer that Print
// last used (before a Print, from printers of 203, 300 and 600 dpi)? For
// each, the report says so in plain words, grades it as a verifier would,
// advises on the size and gives the figures, as zebrin-encode --check
// prints them; beside the words, each device's drawing enlarged and its
// worst scan line with the threshold.
#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <optional>
#include <vector>

#include "scancheck.h"

class QPlainTextEdit;
class QPrinter;
class QTextEdit;
class QTextDocument;

namespace app {

// The report's content: its lines, which of them are verdicts (set in
// bold), and the results the pictures show.
struct ScanReport {
  QStringList lines;
  std::vector<int> verdictLines;
  std::vector<output::ScanResult> results;
};

}  // namespace app

// The modal report: the lines, read-only, the pictures under them, and a
// Close button (Esc closes it too).
class TScanReport : public QDialog {
  Q_OBJECT

 public:
  explicit TScanReport(const app::ScanReport& report, QWidget* parent = nullptr);

  QPlainTextEdit* ReportText = nullptr;
  QWidget* Pictures = nullptr;
};

namespace app {

// What the report is about: the sample as it stands, the options of the Make
// that made it (they say how a scanner must read the pairs and the check
// character) and the printer's resolution, or 0 when nothing was printed yet.
struct ScanSubject {
  const QTextDocument* sample = nullptr;
  bool fullAscii = false;
  bool checksum = false;
  int screenDpi = 96;
  int printerDpi = 0;
  double printableInches = 0;     // the width the last Print's page could take; 0: a US Letter sheet's 8
  bool printerInstalled = false;  // asked only while printerDpi is 0
  QImage drawn;                   // the sample box's text area as it shows: the screen's line judges it
  double inkSpread = 0;           // the printers', in dots
};

// The report: a heading naming the font, before a Print a note on the
// printers checked, then for each target its verdict, grade, advice and
// figures, and last the sheet's sizes the page cuts off.
ScanReport scanReport(const ScanSubject& subject);

// Opens the report on the sample box's bar code: the screen's line judges
// the box as it shows the sample now; the printer is the one of the last
// Print (lastPrinter), or before one the common printers. Modal; returns
// when the report is closed.
void showScanReport(QTextEdit& sampleBox, ScanSubject subject, const QPrinter* lastPrinter);

}  // namespace app
