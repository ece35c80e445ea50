// Records what the program asks of the desktop, so a test can check it
// without a real sound, browser or message box.
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
#include <functional>
#include <utility>
#include <vector>

#include "platform.h"

namespace testing_support {

class FakeServices : public platform::Services {
 public:
  FakeServices() { platform::setServices(this); }
  ~FakeServices() override { platform::setServices(nullptr); }

  void beep() override { ++beeps; }
  bool openDocument(const QString& target) override {
    opened << target;
    if (onOpen) onOpen();
    return openAnswer;
  }
  void warning(const QString& text) override {
    warnings << text;
    if (onWarning) onWarning();
  }
  void showException(const QString& message) override { errors << platform::withFullStop(message); }

  bool printerInstalled() override { return printerIsInstalled; }
  bool execPrintDialog(QPrinter& printer) override {
    ++printDialogs;
    if (onPrintDialog) return onPrintDialog(printer);
    return printDialogAnswer;
  }
  QString saveFileName(const QString& caption, const QString& suggestedPath, const QStringList& filters,
                       QString& selectedFilter) override {
    saveDialogs.push_back({caption, suggestedPath, filters, selectedFilter});
    if (!saveAnswer.isEmpty() && !saveAnswerFilter.isEmpty()) selectedFilter = saveAnswerFilter;
    return saveAnswer;
  }

  QString openFileName(const QString& caption, const QString& folder, const QStringList& filters) override {
    openDialogs.push_back({caption, folder, filters, {}});
    return openFileAnswer;
  }

  void reset() {
    beeps = 0;
    opened.clear();
    openAnswer = true;
    warnings.clear();
    errors.clear();
    printDialogs = 0;
    printerIsInstalled = true;
    saveDialogs.clear();
    saveAnswer.clear();
    saveAnswerFilter.clear();
    openDialogs.clear();
    openFileAnswer.clear();
  }

  int beeps = 0;
  QStringList opened;      // the targets, in order
  bool openAnswer = true;  // false: nothing on the desktop opens documents
  QStringList warnings;
  QStringList errors;               // as the standard error box would show them
  std::function<void()> onOpen;     // runs inside openDocument, e.g. to look at the focus
  std::function<void()> onWarning;  // runs while the "box" is up
  int printDialogs = 0;
  bool printerIsInstalled = true;                // a printer the job can start from
  bool printDialogAnswer = false;                // the user's answer to the print dialog
  std::function<bool(QPrinter&)> onPrintDialog;  // or a script that also sets up the printer

  // What each save-file dialog was opened with.
  struct SaveDialog {
    QString caption;
    QString suggestedPath;
    QStringList filters;
    QString selectedFilter;
  };
  std::vector<SaveDialog> saveDialogs;
  QString saveAnswer;        // the file the user chooses; empty: Cancel
  QString saveAnswerFilter;  // the filter in use then; empty: the one offered first

  // What each open-file dialog was opened with (the folder as suggestedPath).
  std::vector<SaveDialog> openDialogs;
  QString openFileAnswer;  // the file the user chooses; empty: Cancel
};

}  // namespace testing_support
