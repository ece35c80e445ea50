#include "sheetfile.h"

#include <QByteArray>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cstdio>

#include "code39.h"
#include "platform.h"
#include "publisher.h"
#include "qtpart.h"
#include "settings.h"
#include "sheet.h"

namespace cli {

namespace {

void report(const char* program, const QString& message) {
  std::fprintf(stderr, "%s: %s\n", program, message.toLocal8Bit().constData());
}

}  // namespace

int writeSheet(const char* program, const SheetRequest& request) {
  const QString family = QString::fromStdString(code39::BarFontName(request.humanReadable, request.sizeLetter));
  // Without the bar-code font the samples would come out in whatever font
  // matching picks: a sheet with no bar codes on it is worse than none.
  if (!loadBarFamily(family)) {
    report(program, QStringLiteral("the bar-code font \"%1\" was not found beside the program").arg(family));
    return 1;
  }

  output::SheetInput in;
  in.checksum = request.checksum;
  in.fullAscii = request.fullAscii;
  in.sizeLetter = request.sizeLetter;
  in.data = QString::fromLocal8Bit(request.data);
  in.barFontName = family;
  in.sampleText = output::sampleText(QString::fromLatin1(request.fontString));
  in.publisher = publisherFromSettings();

  // Open the file first: the printer only says that it could not start, and
  // the reason (no such folder, permission denied) is what the user needs.
  const QString path = QFile::decodeName(request.outPath.c_str());
  {
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
      report(program, QStringLiteral("cannot write %1: %2").arg(path, probe.errorString()));
      return 1;
    }
  }

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setCreator(QStringLiteral("zebrin-encode %1").arg(QString::fromLatin1(settings::kProgramVersion)));
  printer.setResolution(request.dpi);
  printer.setPageLayout(QPageLayout(
      QPageSize(QPageSize::Letter), QPageLayout::Portrait,
      QMarginsF(kSheetMarginPoints, kSheetMarginPoints, kSheetMarginPoints, kSheetMarginPoints), QPageLayout::Point));
  printer.setFullPage(false);

  try {
    output::printSheet(printer, in);
  } catch (const platform::Error& e) {
    QFile::remove(path);
    report(program, QStringLiteral("cannot write %1: %2").arg(path, e.message()));
    return 1;
  }
  if (printer.printerState() == QPrinter::Error) {
    QFile::remove(path);
    report(program, QStringLiteral("cannot write %1").arg(path));
    return 1;
  }
  return 0;
}

}  // namespace cli
