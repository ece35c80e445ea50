#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "modules.h"
#include "platform.h"
#include "printsystem.h"

namespace platform {

namespace {
QString title;
QtServices realServices;
Services* current = &realServices;
}  // namespace

Services& services() {
  return *current;
}
void setServices(Services* s) {
  current = s ? s : &realServices;
}

void setApplicationTitle(const QString& t) {
  title = t;
}
QString applicationTitle() {
  return title;
}

void QtServices::beep() {
  QApplication::beep();
}

QUrl documentUrl(const QString& target, bool desktopViewsCompiledHelp, const QString& htmlHelpIndex) {
  // A bare file name is taken from the working directory, as the help
  // document must be, and handed on as an absolute file address, the one
  // form every desktop's opener takes.
  if (QUrl(target).scheme().size() > 1) return QUrl(target);
  const QFileInfo file(target);
  if (!desktopViewsCompiledHelp && file.suffix().compare(QStringLiteral("chm"), Qt::CaseInsensitive) == 0 &&
      QFileInfo(htmlHelpIndex).isFile())
    return QUrl::fromLocalFile(QFileInfo(htmlHelpIndex).absoluteFilePath());
  return QUrl::fromLocalFile(file.absoluteFilePath());
}

bool desktopHasApplicationFor(const QString& mimeType) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  if (!query.waitForFinished(5000)) {
    query.kill();
    query.waitForFinished();
    return false;
  }
  return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
         !query.readAllStandardOutput().trimmed().isEmpty();
}

bool QtServices::openDocument(const QString& target) {
  // Where nothing opens compiled help, the HTML pages of the help (in help/
  // beside the program) open in the browser instead of nothing at all.
  const bool compiledHelp = QFileInfo(target).suffix().compare(QStringLiteral("chm"), Qt::CaseInsensitive) == 0;
  const bool viewer = !compiledHelp || desktopHasApplicationFor(QStringLiteral("application/vnd.ms-htmlhelp"));
  const QUrl url =
      documentUrl(target, viewer, QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html"));
  // Neither a help viewer nor a browser: the desktop's opener would start
  // and show nothing.
  if (!viewer && url.isLocalFile() && QStandardPaths::findExecutable(QStringLiteral("x-www-browser")).isEmpty() &&
      qEnvironmentVariableIsEmpty("BROWSER") && !desktopHasApplicationFor(QStringLiteral("text/html")))
    return false;
  return QDesktopServices::openUrl(url);
}

QWidget* dialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() == Qt::Window) return w;
  return nullptr;
}

void QtServices::warning(const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok, dialogParent());
  box.exec();
}

void QtServices::showException(const QString& message) {
  QMessageBox box(QMessageBox::Critical, applicationTitle(), withFullStop(message), QMessageBox::Ok, dialogParent());
  box.exec();
}

bool QtServices::printerInstalled() {
  return printSystem().printerInstalled();
}

bool QtServices::execPrintDialog(QPrinter& printer) {
  return printSystem().execPrintDialog(printer, dialogParent());
}

const PrintSystem& printSystem() {
  static ModuleEntry entry(ZEBRIN_PRINT_FILE, ZEBRIN_PRINT_ENTRY);
  const auto system = reinterpret_cast<decltype(&zebrin_print_system)>(entry.get());
  if (!system) throw Error(entry.missing(QStringLiteral("Printing cannot start: its print module")));
  return *system();
}

PrinterPtr newPrinter() {
  // The printer keeps its module's delete, whatever the module folder says
  // by the time it goes: a module, once loaded, stays.
  const PrintSystem& print = printSystem();
  return PrinterPtr(print.newPrinter(), PrinterDeleter{print.deletePrinter});
}

namespace {

// "png" for "PNG picture (*.png)": the first suffix the filter names.
QString suffixOf(const QString& filter) {
  static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
  return pattern.match(filter).captured(1);
}

}  // namespace

QString QtServices::saveFileName(const QString& caption, const QString& suggestedPath, const QStringList& filters,
                                 QString& selectedFilter) {
  QFileDialog dialog(dialogParent(), caption);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  const QString first = filters.contains(selectedFilter) ? selectedFilter : filters.value(0);
  dialog.selectNameFilter(first);
  dialog.setDefaultSuffix(suffixOf(first));
  const QFileInfo suggested(suggestedPath);
  dialog.setDirectory(suggested.absolutePath());
  dialog.selectFile(suggested.fileName());
  // Choosing another type gives a typed name without a suffix that type's
  // suffix (the dialog itself changes the suffix of a name that has one).
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
  // Asking before an existing file is replaced is the dialog's own.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  selectedFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().front();
}

QString QtServices::openFileName(const QString& caption, const QString& folder, const QStringList& filters) {
  QFileDialog dialog(QApplication::activeWindow(), caption);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace platform
