#include "sheetfile.h"

#include <QByteArray>
#include <QFile>

#include "code39.h"
#include "publisher.h"
#include "qtpart.h"
#include "report.h"
#include "sample.h"
#include "settings.h"
#include "sheet.h"
#include "wholefile.h"

namespace cli {

int writeSheet(const SheetRequest& request) {
  const QString family = QString::fromStdString(code39::BarFontName(request.humanReadable, request.sizeLetter));
  // Without the bar-code font the samples would come out in whatever font
  // matching picks: a sheet with no bar codes on it is worse than none.
  if (!loadBarFamily(family)) {
    reportError(fontNotFoundMessage(family.toLocal8Bit().toStdString()));
    return 1;
  }

  output::SheetInput in;
  in.checksum = request.checksum;
  in.fullAscii = request.fullAscii;
  in.sizeLetter = request.sizeLetter;
  in.data = QString::fromLocal8Bit(request.data);
  in.barFontName = family;
  in.sampleText = output::sampleText(QString::fromLatin1(request.fontString));
  in.publisher = output::publisherFromSettings();

  // The same page as the window's "Save sample sheet as PDF...", written
  // whole or not at all, so an earlier sheet survives a failed write.
  const QString path = QFile::decodeName(request.outPath.c_str());
  const QByteArray pdf = output::sheetPdf(
      in, request.dpi, QStringLiteral("zebrin-encode %1").arg(QString::fromLatin1(settings::kProgramVersion)),
      request.barWidthReduction);
  if (pdf.isEmpty()) {
    reportError(cannotWriteMessage(path.toLocal8Bit().toStdString()));
    return 1;
  }
  if (const QString reason = platform::writeWhole(path, pdf); !reason.isEmpty()) {
    reportError(cannotWriteMessage(path.toLocal8Bit().toStdString(), reason.toLocal8Bit().toStdString()));
    return 1;
  }
  return 0;
}

}  // namespace cli
