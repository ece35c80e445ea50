#include "sheetpdf.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace output {

QByteArray sheetPdf(const SheetInput& input, int dpi, const QString& creator) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // Drawn into memory first: a PDF writer says no more than that it failed,
    // and a file half written must not replace a good one.
    QPdfWriter pdf(&buffer);
    pdf.setCreator(creator);
    pdf.setTitle(QString());  // as the print job's title
    pdf.setResolution(dpi);
    pdf.setPageLayout(QPageLayout(
        QPageSize(QPageSize::Letter), QPageLayout::Portrait,
        QMarginsF(kSheetMarginPoints, kSheetMarginPoints, kSheetMarginPoints, kSheetMarginPoints), QPageLayout::Point));
    // The same layout and drawing as printSheet, on the page's printable area.
    const std::vector<SheetText> texts = layoutSheet(pdf.logicalDpiX(), pdf.logicalDpiY(), input);
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    paintSheet(painter, texts, pdf.logicalDpiY());
    if (!painter.end()) return {};
  }
  return bytes;
}

QString writeWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered, and written in a loop: a disk that fills up takes part of a
  // write without an error, and only the next write says why it stopped.
  // Through a buffer that reason would be lost and the short file committed.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  for (qint64 done = 0; done < bytes.size();) {
    const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
    if (written <= 0) {
      const QString reason = file.errorString();
      file.cancelWriting();
      return reason.isEmpty() ? QStringLiteral("Write error") : reason;
    }
    done += written;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace output
