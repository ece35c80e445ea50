#include "labelsheet.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "patterns.h"
#include "platform.h"
#include "printsystem.h"

namespace output {

namespace {

// A length in millimetres for a message: one decimal.
QString mm(double points) {
  return QString::number(points / labels::kPointsPerMm, 'f', 1);
}

QFont barFont(const labels::SymbolStyle& style, int narrowDots) {
  QFont font(labelFamily(style));
  // The em is 16 narrow bars, so every bar is a whole number of dots.
  font.setPixelSize(code39::kCharacterWidth * narrowDots);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

QFont textFont(int pixels) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, pixels));
  return font;
}

QPageLayout pageLayout(const labels::Template& sheet) {
  // A4 and Letter by their names, which printers know; other sizes as
  // they are.
  return QPageLayout(
      QPageSize(QSizeF(sheet.pageWidth, sheet.pageHeight), QPageSize::Point, QString(), QPageSize::FuzzyMatch),
      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

}  // namespace

QString labelFamily(const labels::SymbolStyle& style) {
  return QString::fromStdString(code39::BarFontName(style.humanReadable, style.sizeLetter));
}

LabelJob prepareLabels(const labels::Template& sheet, const LabelRequest& request) {
  LabelJob job;
  job.sheet = sheet;
  job.style = request.style;
  job.style.withText = !request.columns.textColumn.empty();
  const std::size_t perPage = sheet.labelsPerPage();
  if (perPage == 0) {
    job.problem = QStringLiteral("%1 has no labels").arg(QString::fromStdString(sheet.name()));
    return job;
  }
  if (request.skip >= perPage) {
    job.problem = QStringLiteral("cannot skip %1 labels: %2 has %3 labels on a sheet")
                      .arg(request.skip)
                      .arg(QString::fromStdString(sheet.name()))
                      .arg(perPage);
    return job;
  }

  labels::List list = labels::readList(request.list, request.columns);
  if (!list.problem.empty()) {
    job.problem = QString::fromStdString(list.problem);
    return job;
  }
  // The label's height does not depend on the data: if the bars do not fit
  // it, no row will, and one message says so.
  bool tooShort = false;
  labels::narrowDotsFor(sheet, 3, job.style, &tooShort);
  if (tooShort) {
    job.problem = QStringLiteral(
                      "the labels of %1 (%2 mm high) are too short for the bars of %3 with narrow bars of "
                      "%4 mm; choose a lower size letter")
                      .arg(QString::fromStdString(sheet.name()), mm(sheet.labelHeight), labelFamily(job.style))
                      .arg(labels::kMinNarrowMm);
    return job;
  }

  std::vector<labels::RowError> errors = std::move(list.errors);
  std::vector<std::size_t> lengths;
  job.fontStrings.reserve(list.rows.size());
  for (const labels::ListRow& row : list.rows) {
    code39::Encoded made = code39::encode(row.data, request.encoding);
    if (!made.ok) {
      errors.push_back({row.line, made.message});
      continue;
    }
    if (labels::narrowDotsFor(sheet, made.fontString.size(), job.style) == 0) {
      errors.push_back({row.line, QStringLiteral("too long for a %1 mm label at %2 mm narrow bars (%3 characters)")
                                      .arg(mm(sheet.labelWidth))
                                      .arg(labels::kMinNarrowMm)
                                      .arg(made.fontString.size())
                                      .toStdString()});
      continue;
    }
    lengths.push_back(made.fontString.size());
    job.fontStrings.push_back(std::move(made.fontString));
    job.lines.push_back(row.line);
    if (job.style.withText) job.texts << QString::fromUtf8(row.text);
  }
  // Reported in the order of the input, whatever found them.
  std::stable_sort(errors.begin(), errors.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
  job.errors = std::move(errors);
  if (!job.errors.empty()) return job;
  if (job.fontStrings.empty()) {
    job.problem = QStringLiteral("the list has no data");
    return job;
  }
  job.plan = labels::planSheet(sheet, lengths, job.style, request.skip);
  return job;
}

void paintLabelPage(QPainter& painter, const LabelJob& job, std::size_t page) {
  if (page >= job.plan.pages.size()) return;
  painter.setPen(Qt::black);
  int fontDots = 0;
  for (const labels::Placement& p : job.plan.pages[page]) {
    // Labels of one run mostly share a size: set the font only when it changes.
    if (p.narrowDots != fontDots) {
      painter.setFont(barFont(job.style, p.narrowDots));
      fontDots = p.narrowDots;
    }
    painter.drawText(QPoint(p.left, p.baseline), QString::fromLatin1(job.fontStrings[p.row]));
    if (job.style.withText && p.row < static_cast<std::size_t>(job.texts.size()) && !job.texts[p.row].isEmpty()) {
      const QFont font = textFont(p.textPixels);
      painter.setFont(font);
      fontDots = 0;
      const QString text = QFontMetrics(font).elidedText(job.texts[p.row], Qt::ElideRight, p.textWidth);
      painter.drawText(QRect(p.textLeft, p.textTop, p.textWidth, p.textPixels * 2),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    }
  }
}

QByteArray labelsPdf(const LabelJob& job, const QString& creator) {
  if (!job.ok() || job.plan.pages.empty()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // Drawn into memory first, so a failure leaves no half-written file.
    QPdfWriter pdf(&buffer);
    pdf.setCreator(creator);
    pdf.setTitle(QStringLiteral("Labels on %1").arg(QString::fromStdString(job.sheet.name())));
    pdf.setResolution(job.style.dpi);
    pdf.setPageLayout(pageLayout(job.sheet));
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    for (std::size_t page = 0; page < job.pages(); ++page) {
      if (page > 0 && !pdf.newPage()) return {};
      paintLabelPage(painter, job, page);
    }
    if (!painter.end()) return {};
  }
  return bytes;
}

void printLabels(QPrinter& printer, const LabelJob& job) {
  const platform::PrintSystem& print = platform::printSystem();
  QPagedPaintDevice& device = *print.device(printer);
  print.setFullPage(printer, true);
  device.setPageLayout(pageLayout(job.sheet));
  print.setDocName(printer, QStringLiteral("Labels on %1").arg(QString::fromStdString(job.sheet.name())));
  QPainter painter;
  if (!painter.begin(&device)) throw platform::Error(QStringLiteral("Printer selected is not valid"));
  // The job is laid out for a resolution; a printer of another draws it
  // scaled (the window lays it out for the printer's own).
  const double scale = static_cast<double>(print.resolution(printer)) / job.style.dpi;
  painter.scale(scale, scale);
  for (std::size_t page = 0; page < job.pages(); ++page) {
    if (page > 0) device.newPage();
    paintLabelPage(painter, job, page);
  }
  painter.end();
}

QImage labelPagePreview(const LabelJob& job, std::size_t page, int dpi) {
  const double scale = static_cast<double>(dpi) / labels::kPointsPerInch;
  QImage image(std::max(1, qRound(job.sheet.pageWidth * scale)), std::max(1, qRound(job.sheet.pageHeight * scale)),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(190, 190, 190), 1));
  for (const labels::Rect& r : labels::labelRects(job.sheet))
    painter.drawRoundedRect(QRectF(r.x * scale, r.y * scale, r.width * scale, r.height * scale), 3, 3);
  painter.scale(static_cast<double>(dpi) / job.style.dpi, static_cast<double>(dpi) / job.style.dpi);
  paintLabelPage(painter, job, page);
  painter.end();
  return image;
}

}  // namespace output
