// Reads a PDF of labels back as a user's scanner would: each page drawn
// with poppler, every label cut out of it by the template's geometry and
// decoded on its own.
#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "decode.h"
#include "templates.h"

namespace testing_support {

inline QByteArray runPoppler(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return QByteArray("<") + tool.toUtf8() + " failed>";
  return p.readAllStandardOutput();
}

inline int pdfPageCount(const QString& pdf) {
  static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
  return pages.match(QString::fromUtf8(runPoppler(QStringLiteral("pdfinfo"), {pdf}))).captured(1).toInt();
}

// What every label of the PDF reads as (kNoRead for a blank one), page by
// page in reading order. The pages are drawn at dpi into dir.
inline QStringList readLabels(const QString& pdf, const labels::Template& sheet, int dpi, const QString& dir,
                              bool checksum = false) {
  QStringList reads;
  const int pages = pdfPageCount(pdf);
  const double scale = dpi / labels::kPointsPerInch;
  for (int page = 1; page <= pages; ++page) {
    const QString stem = QDir(dir).filePath(QStringLiteral("page%1").arg(page));
    runPoppler(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", "-f",
                                            QString::number(page), "-l", QString::number(page), pdf, stem});
    const QImage image(stem + QStringLiteral(".png"));
    if (image.isNull()) return {QStringLiteral("<page %1 not drawn>").arg(page)};
    for (const labels::Rect& r : labels::labelRects(sheet)) {
      const QRect cut = QRectF(r.x * scale, r.y * scale, r.width * scale, r.height * scale).toRect();
      reads << decodeCode39(image.copy(cut), false, checksum);
    }
  }
  return reads;
}

}  // namespace testing_support
