#include "sheetpdf.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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

}  // namespace output
