#include "scanreport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform.h"
#include "printsystem.h"
#include "sample.h"

namespace {

// The pictures of the report: for each device, its drawing of the bar code
// enlarged so each dot shows, and under it the scan line that grades worst,
// with the threshold between bars and spaces and the edges found.
class ScanPictures : public QWidget {
 public:
  ScanPictures(std::vector<output::ScanResult> results, QWidget* parent)
      : QWidget(parent), results_(std::move(results)) {
    setObjectName(QStringLiteral("ScanPictures"));
    setMinimumHeight(static_cast<int>(results_.size()) * kBlock);
  }

  QSize sizeHint() const override { return {kWidth + 2 * kMargin, static_cast<int>(results_.size()) * kBlock}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    for (size_t i = 0; i < results_.size(); ++i) paintOne(painter, results_[i], static_cast<int>(i) * kBlock);
  }

 private:
  static constexpr int kMargin = 8;
  static constexpr int kWidth = 640;
  static constexpr int kCaption = 20;
  static constexpr int kPicture = 64;
  static constexpr int kPlot = 72;
  static constexpr int kBlock = kCaption + kPicture + 6 + kPlot + 18;
  // How much of the bar code shows: 32 narrow bars, from a few before the
  // place where the worst line goes wrong (or the start of the bars).
  static constexpr double kShownNarrow = 32;
  static constexpr double kLeadNarrow = 6;

  void paintOne(QPainter& painter, const output::ScanResult& r, int top) const {
    painter.setPen(palette().text().color());
    const QString caption = QStringLiteral("%1: grade %2 (%3)")
                                .arg(output::targetName(r.target))
                                .arg(QLatin1Char(r.gradeLetter))
                                .arg(QString::number(r.grade, 'f', 1));
    painter.drawText(QRect(kMargin, top, kWidth, kCaption), Qt::AlignLeft | Qt::AlignVCenter, caption);
    if (r.picture.isNull() || r.profile.empty()) return;
    // The part shown, in the picture's pixels.
    const double narrow = std::max(1.0, r.narrowDots * r.pixelsPerDot);
    const double shown = std::min<double>(r.picture.width(), kShownNarrow * narrow);
    const double from = std::clamp(r.focus - kLeadNarrow * narrow, 0.0, r.picture.width() - shown);
    const double scale = kWidth / shown;
    const QRectF picture(kMargin, top + kCaption, kWidth, kPicture);
    // Whole picture pixels, unsmoothed: each dot a block of its own.
    const QImage part =
        r.picture.copy(static_cast<int>(from), 0, static_cast<int>(std::ceil(shown)), r.picture.height());
    painter.drawImage(picture, part, QRectF(0, 0, part.width(), part.height()));
    const double dotWidth = scale * r.pixelsPerDot;
    if (dotWidth >= 4) {
      // The device's dot grid, faintly.
      painter.setPen(QColor(128, 160, 255, 90));
      const double first = std::ceil(from / r.pixelsPerDot) * r.pixelsPerDot;
      for (double x = first; x <= from + shown; x += r.pixelsPerDot)
        painter.drawLine(QPointF(kMargin + (x - from) * scale, picture.top()),
                         QPointF(kMargin + (x - from) * scale, picture.bottom()));
    }
    // The worst line's reflectance, white at the top.
    const QRectF plot(kMargin, picture.bottom() + 6, kWidth, kPlot);
    painter.fillRect(plot, QColor(245, 245, 245));
    const auto yOf = [&](double reflectance) { return plot.bottom() - reflectance * plot.height(); };
    QPolygonF line;
    for (int x = static_cast<int>(from); x < static_cast<int>(from + shown) && x < static_cast<int>(r.profile.size());
         ++x)
      line << QPointF(kMargin + (x + 0.5 - from) * scale, yOf(r.profile[static_cast<size_t>(x)]));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(20, 60, 160), 1.5));
    painter.drawPolyline(line);
    painter.setPen(QPen(QColor(200, 30, 30), 1, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), yOf(r.threshold)), QPointF(plot.right(), yOf(r.threshold)));
    painter.setPen(QPen(QColor(0, 140, 0), 1));
    for (double edge : r.edges)
      if (edge >= from && edge <= from + shown)
        painter.drawLine(QPointF(kMargin + (edge - from) * scale, plot.bottom() - 5),
                         QPointF(kMargin + (edge - from) * scale, plot.bottom()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(palette().text().color());
    painter.drawText(QRectF(kMargin, plot.bottom(), kWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("the worst scan line; dashed: the threshold between bars and spaces"));
  }

  std::vector<output::ScanResult> results_;
};

}  // namespace

TScanReport::TScanReport(const app::ScanReport& report, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ScanReport"));
  setWindowTitle(QStringLiteral("Check scanning"));
  auto* layout = new QVBoxLayout(this);
  ReportText = new QPlainTextEdit(this);
  ReportText->setObjectName(QStringLiteral("ReportText"));
  ReportText->setReadOnly(true);
  ReportText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  ReportText->setPlainText(report.lines.join(u'\n'));
  // The verdicts in bold, so that a reader who wants no more than them
  // finds them.
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  for (const int line : report.verdictLines) {
    QTextCursor cursor(ReportText->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(bold);
  }
  layout->addWidget(ReportText, 3);
  if (!report.results.empty()) {
    auto* scroll = new QScrollArea(this);
    Pictures = new ScanPictures(report.results, scroll);
    scroll->setWidget(Pictures);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 4);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CloseButton"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(720, 760);
}

namespace app {

ScanReport scanReport(const ScanSubject& subject) {
  const std::vector<output::TextRun> runs = output::documentRuns(*subject.sample);
  const output::BarPictureSpec spec = output::samplePicture(runs);
  // The user may have typed over the sample since the Make.
  if (spec.fontString.isEmpty())
    return {{QStringLiteral("The sample box holds no bar code to check. Press \"Make a bar code\" to make it again.")},
            {},
            {}};
  if (const QString problem = output::scanReaderProblem(); !problem.isEmpty()) return {{problem}, {}, {}};

  output::ScanRequest request;
  request.fontString = spec.fontString;
  request.humanReadable = spec.humanReadable;
  request.sizeLetter = spec.sizeLetter;
  request.pointSize = spec.pointSize;
  request.fullAscii = subject.fullAscii;
  request.checksum = subject.checksum;
  request.drawn = subject.drawn;
  request.inkSpread = subject.inkSpread;

  // The screen, then the printer of the last Print; before one, the
  // printers zebrin-encode --check looks at.
  std::vector<output::ScanTarget> targets{{subject.screenDpi, true, false}};
  if (subject.printerDpi > 0) {
    targets.push_back({subject.printerDpi, false, true});
  } else {
    for (const output::ScanTarget& t : output::commonTargets())
      if (!t.screen) targets.push_back(t);
  }

  ScanReport report;
  QStringList& lines = report.lines;
  lines << QStringLiteral("%1 at %2 pt: %3").arg(runs.front().family, QString::number(spec.pointSize), spec.fontString);
  if (subject.printerDpi <= 0) {
    const QString printers = output::commonPrinters();
    lines << (subject.printerInstalled
                  ? QStringLiteral("Until you print, the report checks printers of %1; "
                                   "after a Print it checks the printer you chose.")
                        .arg(printers)
                  : QStringLiteral("No printer is installed: the report checks printers of %1.").arg(printers));
  }
  report.results = output::checkScanning(request, targets);
  QStringList cut;
  for (const output::ScanResult& r : report.results) {
    lines << QString();
    report.verdictLines.push_back(static_cast<int>(lines.size()));
    lines << output::formatScanResult(r);
    if (!r.target.screen) {
      const double inches = subject.printableInches > 0 ? subject.printableInches : 8.0;
      cut << output::formatSheetCut(spec.fontString, r.target.dpi, inches * r.target.dpi);
    }
  }
  cut.removeAll(QString());
  if (!cut.isEmpty()) lines << QString() << cut;
  return report;
}

void showScanReport(QTextEdit& box, ScanSubject subject, const QPrinter* lastPrinter) {
  subject.screenDpi = box.logicalDpiX();
  // The sample as the box shows it now: what it cuts off does not scan.
  // Without the caret, which the box draws while it has the focus.
  const int caret = box.cursorWidth();
  box.setCursorWidth(0);
  subject.drawn = box.viewport()->grab().toImage();
  box.setCursorWidth(caret);
  if (lastPrinter) {
    const platform::PrintSystem& print = platform::printSystem();
    subject.printerDpi = print.resolution(*lastPrinter);
    subject.printableInches = print.pageLayout(*lastPrinter).paintRect(QPageLayout::Inch).width();
  } else {
    subject.printerInstalled = platform::services().printerInstalled();
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ScanReport content;
  try {
    content = scanReport(subject);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  TScanReport report(content, box.window());
  report.exec();
}

}  // namespace app
