// The module's side of printsystem.h: Qt's print support.
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "printsystem.h"

namespace {

bool printerInstalled() {
  // Without a printer Qt would still offer its own "Print to File (PDF)";
  // the sheet is meant for a real printer (zebrin-encode --sheet writes a PDF).
  return !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool execPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  // One page, always: there is no range or selection to choose, and the
  // sheet goes to a printer, not to a file.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  return dialog.exec() == QDialog::Accepted;
}

const platform::PrintSystem printSystem = {
    printerInstalled,
    [] { return new QPrinter(QPrinter::HighResolution); },
    [](QPrinter* printer) { delete printer; },
    execPrintDialog,
    [](QPrinter& printer) -> QPagedPaintDevice* { return &printer; },
    [](const QPrinter& printer) { return printer.resolution(); },
    [](const QPrinter& printer) { return printer.pageLayout(); },
    [](QPrinter& printer, const QString& name) { printer.setDocName(name); },
    [](QPrinter& printer, bool fullPage) { printer.setFullPage(fullPage); },
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const platform::PrintSystem* zebrin_print_system() {
  return &printSystem;
}
