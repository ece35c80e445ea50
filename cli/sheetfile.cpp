#include "sheetfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cstdio>

#include "barfonts.h"
#include "code39.h"
#include "platform.h"
#include "publisher.h"
#include "settings.h"
#include "sheet.h"

namespace cli {

namespace {

void report(const char* program, const QString& message) {
  std::fprintf(stderr, "%s: %s\n", program, message.toLocal8Bit().constData());
}

// Qt notes on standard error that it falls back to a runtime folder of its
// own when XDG_RUNTIME_DIR is not set, as under cron or a plain ssh login.
// Nothing of ours uses that folder, and a command-line tool that succeeds
// should say nothing; every other Qt message still gets through.
QtMessageHandler qtHandler = nullptr;

void quietRuntimeDirNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  qtHandler(type, context, message);
}

}  // namespace

int writeSheet(const char* program, const char* argv0, const SheetRequest& request) {
  // Drawing a PDF needs no window system. Without this a DISPLAY that is set
  // but cannot be reached (an ssh session, a stale variable) would abort the
  // program; someone who sets QT_QPA_PLATFORM gets what they asked for.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  // Qt reads options such as -platform from the arguments it is given, and
  // DATA may look like one: it sees the program name only.
  qtHandler = qInstallMessageHandler(quietRuntimeDirNote);
  int qtArgc = 1;
  char* qtArgv[] = {const_cast<char*>(argv0), nullptr};
  QGuiApplication app(qtArgc, qtArgv);

  const QString family = QString::fromStdString(code39::BarFontName(request.humanReadable, request.sizeLetter));
  loadBarFonts(QCoreApplication::applicationDirPath());
  // Without the bar-code font the samples would come out in whatever font
  // matching picks: a sheet with no bar codes on it is worse than none.
  if (!QFontDatabase::families().contains(family)) {
    report(program, QStringLiteral("the bar-code font \"%1\" was not found beside the program").arg(family));
    return 1;
  }

  output::SheetInput in;
  in.checksum = request.checksum;
  in.fullAscii = request.fullAscii;
  in.sizeLetter = request.sizeLetter;
  in.data = QString::fromLocal8Bit(request.data);
  in.barFontName = family;
  // What the window's sample box holds after a Make: the font string and
  // two blanks, which are drawn in the bar-code font too.
  in.sampleText = QString::fromLatin1(request.fontString) + QStringLiteral("  ");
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
