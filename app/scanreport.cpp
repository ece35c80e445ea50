#include "scanreport.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "labelsdialog.h"
#include "platform.h"
#include "sample.h"
#include "samplesave.h"
#include "scancheck.h"

TScanReport::TScanReport(const QStringList& lines, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ScanReport"));
  setWindowTitle(QStringLiteral("Check scanning"));
  auto* layout = new QVBoxLayout(this);
  ReportText = new QPlainTextEdit(this);
  ReportText->setObjectName(QStringLiteral("ReportText"));
  ReportText->setReadOnly(true);
  ReportText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  ReportText->setPlainText(lines.join(u'\n'));
  // The verdicts in bold, so that a reader who wants no more than them
  // finds them.
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  for (QTextBlock block = ReportText->document()->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    if (!text.startsWith(QLatin1String("Reads on ")) && !text.startsWith(QLatin1String("Will not read on "))) continue;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(bold);
  }
  layout->addWidget(ReportText);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CloseButton"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(680, 540);
}

namespace app {

QStringList scanReportLines(const ScanSubject& subject) {
  const std::vector<output::TextRun> runs = output::documentRuns(*subject.sample);
  const output::BarPictureSpec spec = output::samplePicture(runs);
  // The user may have typed over the sample since the Make.
  if (spec.fontString.isEmpty())
    return {QStringLiteral("The sample box holds no bar code to check. Press \"Make a bar code\" to make it again.")};

  output::ScanRequest request;
  request.fontString = spec.fontString;
  request.humanReadable = spec.humanReadable;
  request.sizeLetter = spec.sizeLetter;
  request.pointSize = spec.pointSize;
  request.fullAscii = subject.fullAscii;
  request.checksum = subject.checksum;

  // The screen, then the printer of the last Print; before one, the
  // printers zebrin-encode --check looks at.
  std::vector<output::ScanTarget> targets{{subject.screenDpi, true, false}};
  if (subject.printerDpi > 0) {
    targets.push_back({subject.printerDpi, false, true});
  } else {
    for (const output::ScanTarget& t : output::commonTargets())
      if (!t.screen) targets.push_back(t);
  }

  QStringList lines;
  lines << QStringLiteral("%1 at %2 pt: %3").arg(runs.front().family, QString::number(spec.pointSize), spec.fontString);
  if (subject.printerDpi <= 0) {
    lines << (subject.printerInstalled
                  ? QStringLiteral("Until you print, the report checks printers of 203, 300 and 600 dpi; "
                                   "after a Print it checks the printer you chose.")
                  : QStringLiteral("No printer is installed: the report checks printers of 203, 300 and 600 dpi."));
  }
  lines << QString();
  lines << output::formatScanReport(output::checkScanning(request, targets));
  return lines;
}

namespace {

// Watches the sample box for its context menu.
class ScanCheckMenu : public QObject {
 public:
  ScanCheckMenu(TZebrinInput& window, QTextEdit& box, ScanCheckSource source)
      : QObject(&box), window_(window), box_(box), source_(std::move(source)) {
    box_.installEventFilter(this);
    box_.viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    QTextEdit* box = &box_;
    if (e->type() != QEvent::ContextMenu || (watched != box && watched != box->viewport()))
      return QObject::eventFilter(watched, e);
    auto* event = static_cast<QContextMenuEvent*>(e);
    // The box's own menu wants the place in the document (it offers to copy
    // a link there); a right click reports it on the viewport, the menu key
    // on the box.
    QPoint inViewport = watched == box ? box->viewport()->mapFrom(box, event->pos()) : event->pos();
    const QPoint inDocument =
        inViewport + QPoint(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu(inDocument));
    menu->setObjectName(QStringLiteral("SampleMenu"));
    menu->addSeparator();
    QAction* check = menu->addAction(QStringLiteral("Check scanning..."));
    check->setObjectName(QStringLiteral("CheckScanning"));
    check->setEnabled(source_.whatToCheck().has_value());
    const SaveEntries save = addSaveEntries(*menu);
    const QAction* labelsEntry = addLabelsEntry(*menu);
    // The report opens once the menu is gone, not from inside its loop.
    const QAction* chosen = menu->exec(event->globalPos());
    if (chosen == check) platform::runHandler([this] { showReport(); });
    runSaveEntry(window_, save, chosen);
    runLabelsEntry(window_, labelsEntry, chosen);
    return true;
  }

 private:
  void showReport() {
    const std::optional<ScanSubject> made = source_.whatToCheck();
    if (!made) return;
    ScanSubject subject = *made;
    subject.screenDpi = box_.logicalDpiX();
    if (const QPrinter* printer = source_.lastPrinter())
      subject.printerDpi = printer->resolution();
    else
      subject.printerInstalled = platform::services().printerInstalled();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList lines;
    try {
      lines = scanReportLines(subject);
    } catch (...) {
      QApplication::restoreOverrideCursor();
      throw;
    }
    QApplication::restoreOverrideCursor();
    TScanReport report(lines, box_.window());
    report.exec();
    if (source_.done) source_.done();
  }

  TZebrinInput& window_;
  QTextEdit& box_;
  ScanCheckSource source_;
};

}  // namespace

void addScanCheckMenu(TZebrinInput& window, QTextEdit& sampleBox, ScanCheckSource source) {
  new ScanCheckMenu(window, sampleBox, std::move(source));
}

}  // namespace app
