// "Labels from a list..." in the sample box's context menu: a sheet of
// labels, one bar code per row of a list that the user pastes or opens,
// with the first page shown as it will print, then printed or saved as PDF.
// The bar codes are made with the main window's options and font as they
// stand when the dialog opens.
#pragma once

#include <QDialog>
#include <QTimer>
#include <vector>

#include "code39.h"
#include "labelsheet.h"
#include "templates.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace app {

// What the labels are made with: the main window's options.
struct LabelOptions {
  code39::Options encoding;
  bool humanReadable = false;
  char sizeLetter = code39::kDefaultSizeLetter;
};

}  // namespace app

class TLabelsDialog : public QDialog {
  Q_OBJECT

 public:
  TLabelsDialog(const app::LabelOptions& options, std::vector<labels::Template> templates, QWidget* parent = nullptr);

  // The run as the controls ask for it, laid out for a printer of dpi.
  output::LabelJob job(int dpi) const;

  QPlainTextEdit* ListText = nullptr;
  QPushButton* OpenButton = nullptr;
  QCheckBox* HeaderCheck = nullptr;
  QComboBox* ColumnBox = nullptr;
  QComboBox* TextColumnBox = nullptr;
  QComboBox* TemplateBox = nullptr;
  QSpinBox* SkipBox = nullptr;
  QLabel* Preview = nullptr;
  QLabel* StatusText = nullptr;
  QPushButton* PrintButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* CloseButton = nullptr;

  // The commands of the buttons.
  void OpenButtonClick();   // Open a CSV file into the list
  void PrintButtonClick();  // Print the labels through the print dialog
  void SaveButtonClick();   // Save the labels as a PDF file
  // Reads the controls again: columns, status and the first page.
  void refresh();

 private:
  void fillColumns();
  void scheduleRefresh();
  const labels::Template& currentTemplate() const;

  app::LabelOptions options_;
  std::vector<labels::Template> templates_;
  QTimer refreshTimer_;
  QStringList columns_;
};

namespace app {

// Opens the dialog, modal over parent, for bar codes made with options.
void showLabelsDialog(const LabelOptions& options, QWidget* parent);

}  // namespace app
