// Printing: Qt's print support (the printers, the print dialog, CUPS) lives
// in a module of its own, zebrin-print.so, loaded at the first print rather
// than at every start (modules.h). The program holds printers by pointer and
// paints on them as paged devices; what only a printer does goes through
// the table the module fills in.
#pragma once

#include <memory>

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;
class QString;
class QWidget;

namespace platform {

struct PrintSystem {
  // Whether a printer is installed that a print job can start from.
  bool (*printerInstalled)();
  // A printer at its high resolution, and its end.
  QPrinter* (*newPrinter)();
  void (*deletePrinter)(QPrinter* printer);
  // The print dialog over parent; true when the user confirmed it.
  bool (*execPrintDialog)(QPrinter& printer, QWidget* parent);
  QPagedPaintDevice* (*device)(QPrinter& printer);
  int (*resolution)(const QPrinter& printer);
  QPageLayout (*pageLayout)(const QPrinter& printer);
  void (*setDocName)(QPrinter& printer, const QString& name);
  void (*setFullPage)(QPrinter& printer, bool fullPage);
};

// The table, the module loaded at the first call. Throws Error, saying why,
// when the module cannot be loaded.
const PrintSystem& printSystem();

// Gives a printer back to the module that made it.
struct PrinterDeleter {
  void (*deletePrinter)(QPrinter* printer) = nullptr;
  void operator()(QPrinter* printer) const { deletePrinter(printer); }
};
using PrinterPtr = std::unique_ptr<QPrinter, PrinterDeleter>;
// A new printer at its high resolution (printSystem().newPrinter).
PrinterPtr newPrinter();

}  // namespace platform

// The module's entry point: returns its table.
#define ZEBRIN_PRINT_ENTRY "zebrin_print_system"
extern "C" const platform::PrintSystem* zebrin_print_system();
