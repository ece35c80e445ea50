// The few desktop services that Qt does not give with the behaviour we need,
// or that a test must replace: the alert sound, opening a document with its
// default application, the warning message box, the standard error box, and
// the print and save-file dialogs.
//
// The program installs QtServices; tests install a fake that records calls.
#pragma once

#include <QString>
#include <QStringList>

// What a handler throws ends in the standard error box of these services.
#include "errors.h"

class QPrinter;
class QUrl;
class QWidget;

namespace platform {

class Services {
 public:
  virtual ~Services() = default;

  // MessageBeep(0): the desktop's default alert.
  virtual void beep() = 0;

  // Opens a document or address with its default application (the desktop
  // knows no other verb than opening). The outcome is not reported.
  virtual void openDocument(const QString& target) = 0;

  // Modal warning box: caption "Warning", warning icon, one OK button.
  virtual void warning(const QString& text) = 0;

  // The standard error box: the message with the full-stop rule applied, the
  // application title as caption, a stop icon, one OK button.
  virtual void showException(const QString& message) = 0;

  // Whether a printer is installed that a print job can start from (the
  // desktop's default printer).
  virtual bool printerInstalled() = 0;

  // The print dialog. True when the user confirmed it; the printer then
  // carries the choices made in the dialog.
  virtual bool execPrintDialog(QPrinter& printer) = 0;

  // The save-file dialog, opened at suggestedPath (a folder and a file name)
  // with one name filter per entry of filters ("PNG picture (*.png)"), the
  // filter selectedFilter names chosen first. Typing a name without a
  // suffix gives it the chosen filter's, and an existing file is only
  // chosen after the user agreed to replace it. Returns the file chosen, and
  // the filter in use in selectedFilter; an empty text when cancelled.
  virtual QString saveFileName(const QString& caption, const QString& suggestedPath, const QStringList& filters,
                               QString& selectedFilter) = 0;
};

// The error of a Print when printerInstalled() says no.
inline constexpr const char* kNoDefaultPrinter = "There is no default printer currently selected";

// The services in use. Never null: QtServices until a test installs another.
Services& services();
// Installs s (not owned); nullptr restores the real services.
void setServices(Services* s);

// The services of the desktop.
class QtServices : public Services {
 public:
  void beep() override;
  void openDocument(const QString& target) override;
  void warning(const QString& text) override;
  void showException(const QString& message) override;
  bool printerInstalled() override;
  bool execPrintDialog(QPrinter& printer) override;
  QString saveFileName(const QString& caption, const QString& suggestedPath, const QStringList& filters,
                       QString& selectedFilter) override;
};

// The application title: the caption of the standard error box. Kept apart
// from QApplication's display name, which Qt would append to every caption.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// The address the desktop is asked to open for a document. A bare file name
// is taken from the working directory; anything with a scheme is an address.
// A compiled help document (".chm") goes to the same help as HTML pages
// (htmlHelpIndex, when that file exists) on a desktop that has no viewer for
// compiled help, as most Linux desktops have none.
QUrl documentUrl(const QString& target, bool desktopViewsCompiledHelp, const QString& htmlHelpIndex);

// Whether the desktop names a default application for a MIME type
// (xdg-mime, the desktop's own table of defaults).
bool desktopHasApplicationFor(const QString& mimeType);

}  // namespace platform
