/*
 * The labels dialog turns a pasted or opened list into sheets of bar-code labels, previews the
 * first sheet, and prints the labels or saves them as PDF. Every input change restarts a 150 ms
 * single-shot timer whose timeout runs refresh, so a burst of typing rebuilds only once. refresh
 * refills the column boxes, bounds the skip count by the chosen sheet, and builds a job at the
 * default resolution; that job writes the status, enables the buttons and draws the preview. job
 * gathers the widgets and options_ into a request for output::prepareLabels. Printing builds the
 * job again at the printer's resolution, and saving builds it at the default one. A file-level
 * string keeps the last folder used for the rest of the run.
 */
#include "labelsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "gltemplates.h"
#include "platform.h"
#include "printsystem.h"
#include "settings.h"
#include "wholefile.h"
#include "windowing.h"

namespace {

const QString kCsvFilter = QStringLiteral("Lists (*.csv *.txt)");
const QString kAllFilter = QStringLiteral("All files (*)");
const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");

// The preview's room on the screen, in pixels.
constexpr int kPreviewWidth = 340;
constexpr int kPreviewHeight = 440;

// A list longer than this is not one anybody pastes; opening one is refused
// rather than freezing the window.
constexpr qint64 kMaxListBytes = 64 * 1024 * 1024;

// The folder of the last list opened or PDF saved in this run.
QString lastFolder;

// A remembered folder that no longer exists is passed over for the home folder, which is also
// offered before any list is opened or PDF saved.
QString folderToOffer() {
  return !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir() ? lastFolder : QDir::homePath();
}

// The label belongs to the dialog; its buddy lets its mnemonic, such as Alt+L for &List:, move the
// focus to that field.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TLabelsDialog::TLabelsDialog(const app::LabelOptions& options, std::vector<labels::Template> templates, QWidget* parent)
    : QDialog(parent), options_(options), templates_(std::move(templates)) {
  setObjectName(QStringLiteral("LabelsDialog"));
  setWindowTitle(QStringLiteral("Labels from a list"));

  ListText = new QPlainTextEdit(this);
  ListText->setObjectName(QStringLiteral("ListText"));
  ListText->setAccessibleName(QStringLiteral("List"));
  ListText->setPlaceholderText(QStringLiteral("One bar code a line, or CSV with a column of data"));
  // Without wrapping, each line of the list stays one row on screen.
  ListText->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves on to the next control rather than typing a tab character into the list.
  ListText->setTabChangesFocus(true);
  OpenButton = new QPushButton(QStringLiteral("&Open list..."), this);
  OpenButton->setObjectName(QStringLiteral("OpenButton"));
  HeaderCheck = new QCheckBox(QStringLiteral("First row &names the columns"), this);
  HeaderCheck->setObjectName(QStringLiteral("HeaderCheck"));
  ColumnBox = new QComboBox(this);
  ColumnBox->setObjectName(QStringLiteral("ColumnBox"));
  ColumnBox->setAccessibleName(QStringLiteral("Bar code column"));
  TextColumnBox = new QComboBox(this);
  TextColumnBox->setObjectName(QStringLiteral("TextColumnBox"));
  TextColumnBox->setAccessibleName(QStringLiteral("Text line column"));
  TemplateBox = new QComboBox(this);
  TemplateBox->setObjectName(QStringLiteral("TemplateBox"));
  TemplateBox->setAccessibleName(QStringLiteral("Label sheet"));
  // Items are added in templates_ order, so currentTemplate maps a row of the box straight back to
  // its template.
  for (const labels::Template& t : templates_) {
    TemplateBox->addItem(QString::fromStdString(labels::describe(t)).simplified());
  }
  SkipBox = new QSpinBox(this);
  SkipBox->setObjectName(QStringLiteral("SkipBox"));
  SkipBox->setAccessibleName(QStringLiteral("Labels already used"));
  Preview = new QLabel(this);
  Preview->setObjectName(QStringLiteral("Preview"));
  Preview->setAccessibleName(QStringLiteral("First sheet as it will print"));
  // The size is fixed because refresh works out the preview's resolution from these two constants.
  Preview->setFixedSize(kPreviewWidth, kPreviewHeight);
  Preview->setAlignment(Qt::AlignCenter);
  Preview->setFrameShape(QFrame::StyledPanel);
  StatusText = new QLabel(this);
  StatusText->setObjectName(QStringLiteral("StatusText"));
  // No name of its own: a screen reader reads what it says.
  StatusText->setWordWrap(true);
  StatusText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  StatusText->setTextFormat(Qt::PlainText);

  auto* buttons = new QDialogButtonBox(this);
  PrintButton = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  SaveButton = buttons->addButton(QStringLiteral("&Save as PDF..."), QDialogButtonBox::ActionRole);
  SaveButton->setObjectName(QStringLiteral("SaveButton"));
  CloseButton = buttons->addButton(QDialogButtonBox::Close);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  // Enter in a field must not print.
  for (QPushButton* b : {PrintButton, SaveButton, CloseButton, OpenButton}) b->setAutoDefault(false);

  auto* listHead = new QHBoxLayout;
  listHead->addWidget(buddyLabel(QStringLiteral("&List:"), ListText, this));
  listHead->addStretch();
  listHead->addWidget(OpenButton);
  auto* form = new QFormLayout;
  form->addRow(HeaderCheck);
  form->addRow(buddyLabel(QStringLiteral("&Bar code column:"), ColumnBox, this), ColumnBox);
  form->addRow(buddyLabel(QStringLiteral("&Text line:"), TextColumnBox, this), TextColumnBox);
  form->addRow(buddyLabel(QStringLiteral("Label s&heet:"), TemplateBox, this), TemplateBox);
  form->addRow(buddyLabel(QStringLiteral("Labels already &used:"), SkipBox, this), SkipBox);
  auto* left = new QVBoxLayout;
  left->addLayout(listHead);
  left->addWidget(ListText, 1);
  left->addLayout(form);
  left->addWidget(StatusText);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addWidget(Preview, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(buttons);
  // The box is sized for about 28 characters whatever its items are, so a long sheet description
  // does not widen the dialog.
  TemplateBox->setMinimumContentsLength(28);
  TemplateBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  // The timer is single-shot and restarted on each change, so refresh runs 150 ms after the last
  // change of a burst.
  refreshTimer_.setSingleShot(true);
  refreshTimer_.setInterval(150);
  connect(&refreshTimer_, &QTimer::timeout, this, &TLabelsDialog::refresh);
  connect(ListText, &QPlainTextEdit::textChanged, this, &TLabelsDialog::scheduleRefresh);
  connect(HeaderCheck, &QCheckBox::toggled, this, &TLabelsDialog::scheduleRefresh);
  for (QComboBox* box : {ColumnBox, TextColumnBox, TemplateBox})
    connect(box, &QComboBox::currentIndexChanged, this, &TLabelsDialog::scheduleRefresh);
  connect(SkipBox, &QSpinBox::valueChanged, this, &TLabelsDialog::scheduleRefresh);
  // The three handlers below report failures by throwing platform::Error.
  platform::connectGuarded(OpenButton, &QPushButton::clicked, this, &TLabelsDialog::OpenButtonClick);
  platform::connectGuarded(PrintButton, &QPushButton::clicked, this, &TLabelsDialog::PrintButtonClick);
  platform::connectGuarded(SaveButton, &QPushButton::clicked, this, &TLabelsDialog::SaveButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
  // A first refresh fills the columns, the status and the preview before the dialog is shown.
  refresh();
}

const labels::Template& TLabelsDialog::currentTemplate() const {
  // An index of -1, as an empty box gives, is read as the first template; at() throws
  // std::out_of_range if there are no templates.
  return templates_.at(static_cast<std::size_t>(std::max(0, TemplateBox->currentIndex())));
}

output::LabelJob TLabelsDialog::job(int dpi) const {
  output::LabelRequest request;
  request.list = ListText->toPlainText().toStdString();
  request.columns.header = HeaderCheck->isChecked();
  // The column spec is one-based: row 0 of the box, the first column, gives "1".
  request.columns.column.spec = std::to_string(std::max(0, ColumnBox->currentIndex()) + 1);
  // Row 0 of the text box is (none), so a later row's index is already the one-based column: row 2
  // means column 2. With (none) the text column is left unset.
  if (TextColumnBox->currentIndex() > 0)
    request.columns.textColumn.spec = std::to_string(TextColumnBox->currentIndex());
  request.encoding = options_.encoding;
  request.style.humanReadable = options_.humanReadable;
  request.style.sizeLetter = options_.sizeLetter;
  request.style.dpi = dpi;
  // SkipBox's range starts at 0, so the cast never sees a negative value.
  request.skip = static_cast<std::size_t>(SkipBox->value());
  return output::prepareLabels(currentTemplate(), request);
}

void TLabelsDialog::scheduleRefresh() {
  refreshTimer_.start();
}

void TLabelsDialog::fillColumns() {
  // The columns of the first row, by their names when it holds them.
  const std::vector<std::string> names = labels::columnNames(ListText->toPlainText().toStdString());
  QStringList columns;
  // At least one column is always listed: an empty list still offers "1".
  for (std::size_t i = 0; i < std::max<std::size_t>(names.size(), 1); ++i) {
    QString name = QString::number(i + 1);
    // Names are added only with the header option on: a second column named Price reads "2:
    // Price", and without the option just "2".
    if (HeaderCheck->isChecked() && i < names.size() && !names[i].empty())
      name += QStringLiteral(": ") + QString::fromStdString(names[i]);
    columns << name;
  }
  // An unchanged column list leaves the boxes alone, so typing in the list does not disturb the
  // user's choices.
  if (columns == columns_) return;
  columns_ = columns;
  for (QComboBox* box : {ColumnBox, TextColumnBox}) {
    // Signals are blocked while the box is refilled, so clearing it does not schedule another
    // refresh from inside refresh.
    const QSignalBlocker quiet(box);
    const int at = box->currentIndex();
    box->clear();
    if (box == TextColumnBox) box->addItem(QStringLiteral("(none)"));
    box->addItems(columns);
    // The old row is kept where it still exists and clamped otherwise: row 4 with 3 columns in
    // ColumnBox becomes row 2, and -1 becomes 0.
    box->setCurrentIndex(std::clamp(at, 0, box->count() - 1));
  }
}

void TLabelsDialog::refresh() {
  // Stopping the timer keeps a direct call, from the constructor or after opening a file, from
  // being followed by a second refresh for changes already handled.
  refreshTimer_.stop();
  fillColumns();
  const labels::Template& sheet = currentTemplate();
  {
    const QSignalBlocker quiet(SkipBox);
    // Up to one less than a page can be skipped, so a 30-label sheet allows 0 to 29 and at least
    // one label of the first sheet stays free. Signals are blocked because a clamped value would
    // otherwise schedule a refresh.
    SkipBox->setRange(0, static_cast<int>(sheet.labelsPerPage()) - 1);
  }
  // The status, the buttons and the preview all follow a job at labels::kDefaultDpi.
  const output::LabelJob run = job(labels::kDefaultDpi);
  QString status;
  if (!run.problem.isEmpty()) {
    // The problem gets a capital first letter and a full stop; a blank list replaces it with a
    // hint.
    status = run.problem.left(1).toUpper() + run.problem.mid(1) + u'.';
    if (ListText->toPlainText().trimmed().isEmpty())
      status = QStringLiteral("Paste a list, or open one: each row makes one label.");
  } else if (!run.errors.empty()) {
    // The count reads "1 row" or "N rows", and each error line follows on its own line with its
    // first letter raised.
    status =
        QStringLiteral("%1 cannot be made, so no labels can be printed:")
            .arg(run.errors.size() == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(run.errors.size()));
    for (const std::string& line : labels::errorLines(run.errors, 5))
      status += u'\n' + QString::fromStdString(line).left(1).toUpper() + QString::fromStdString(line).mid(1);
  } else {
    // For example, "45 labels on 2 sheets of" the sheet's name, with output::labelFamily's text
    // for the style in brackets.
    status = QStringLiteral("%1 on %2 of %3 (%4).")
                 .arg(run.fontStrings.size() == 1 ? QStringLiteral("1 label")
                                                  : QStringLiteral("%1 labels").arg(run.fontStrings.size()),
                      run.pages() == 1 ? QStringLiteral("1 sheet") : QStringLiteral("%1 sheets").arg(run.pages()),
                      QString::fromStdString(sheet.name()), output::labelFamily(run.style));
  }
  StatusText->setText(status);
  // Print and Save are enabled only for a job that is ok, matching the checks their handlers make
  // again.
  PrintButton->setEnabled(run.ok());
  SaveButton->setEnabled(run.ok());

  // The first sheet, drawn by the code that prints it.
  const double dpiX = kPreviewWidth * labels::kPointsPerInch / sheet.pageWidth;
  const double dpiY = kPreviewHeight * labels::kPointsPerInch / sheet.pageHeight;
  const int dpi = std::max(1, static_cast<int>(std::min(dpiX, dpiY)));
  // A job that is not ok is swapped for an empty one that carries only the sheet and style, so the
  // preview still shows the chosen sheet.
  output::LabelJob shown = run.ok() ? run : output::LabelJob{};
  shown.sheet = sheet;
  shown.style = run.style;
  Preview->setPixmap(QPixmap::fromImage(output::labelPagePreview(shown, 0, dpi)));
  // The status doubles as the picture's accessible description, so a screen reader gets the same
  // text for the preview.
  Preview->setAccessibleDescription(status);
}

void TLabelsDialog::OpenButtonClick() {
  const QString path =
      platform::services().openFileName(QStringLiteral("Open a list"), folderToOffer(), {kCsvFilter, kAllFilter});
  // Nothing happens when the file dialog gives an empty path.
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw platform::Error(QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
  // The size is checked before readAll, so a file over 64 MiB is refused before any of it is read
  // into memory.
  if (file.size() > kMaxListBytes)
    throw platform::Error(QStringLiteral("%1 is too large for a list of labels").arg(QDir::toNativeSeparators(path)));
  const QByteArray bytes = file.readAll();
  // The folder is remembered only after the file opened and passed the size check.
  lastFolder = QFileInfo(path).absolutePath();
  // The bytes are decoded as UTF-8. setPlainText starts the timer through textChanged; the direct
  // refresh updates at once and stops it.
  ListText->setPlainText(QString::fromUtf8(bytes));
  refresh();
}

void TLabelsDialog::PrintButtonClick() {
  if (!platform::services().printerInstalled()) throw platform::Error(QString::fromLatin1(platform::kNoDefaultPrinter));
  const platform::PrinterPtr printer = platform::newPrinter();
  // A cancelled print dialog ends the command without a message.
  if (!platform::services().execPrintDialog(*printer)) return;
  // Laid out for the printer chosen, so every bar is whole printer dots.
  const output::LabelJob run = job(platform::printSystem().resolution(*printer));
  // The job at the printer's resolution is checked again, and the status text as it stands becomes
  // the error.
  if (!run.ok()) throw platform::Error(StatusText->text());
  output::printLabels(*printer, run);
}

void TLabelsDialog::SaveButtonClick() {
  QString filter = kPdfFilter;
  const QString path = platform::services().saveFileName(QStringLiteral("Save labels as PDF"),
                                                         QDir(folderToOffer()).filePath(QStringLiteral("labels.pdf")),
                                                         {kPdfFilter}, filter);
  if (path.isEmpty()) return;
  // The PDF is laid out at labels::kDefaultDpi, the same resolution refresh checked.
  const output::LabelJob run = job(labels::kDefaultDpi);
  const QByteArray pdf =
      output::labelsPdf(run, QStringLiteral("Zebrin %1").arg(QString::fromLatin1(settings::kProgramVersion)));
  // An empty result from labelsPdf counts as a failure to save.
  if (pdf.isEmpty()) throw platform::Error(QStringLiteral("Cannot save %1").arg(QDir::toNativeSeparators(path)));
  // writeWhole gives an empty string on success and the reason otherwise.
  if (const QString reason = platform::writeWhole(path, pdf); !reason.isEmpty())
    throw platform::Error(QStringLiteral("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), reason));
  // The folder is remembered only after a successful write.
  lastFolder = QFileInfo(path).absolutePath();
}

namespace app {

void showLabelsDialog(const LabelOptions& options, QWidget* parent) {
  // Every template from labels::allTemplates is offered. The dialog is modal and destroyed when
  // exec returns, so only lastFolder carries over to the next opening.
  TLabelsDialog dialog(options, labels::allTemplates(), parent);
  dialog.exec();
}

}  // namespace app
