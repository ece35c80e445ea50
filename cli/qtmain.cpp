// zebrin-encode-qt: the part of zebrin-encode that needs Qt. zebrin-encode
// runs it, with its own command line, for the sample sheet, the pictures and
// the scan check; everything else zebrin-encode does by itself, without
// loading Qt.
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "barpicture.h"
#include "code39.h"
#include "labelsfile.h"
#include "options.h"
#include "qtpart.h"
#include "report.h"
#include "scancheck.h"
#include "sheetfile.h"
#include "wholefile.h"

namespace {

using cli::kProgram;

// Encodes the one DATA as zebrin-encode encodes a line; reports it as
// zebrin-encode reports a DATA argument that fails.
bool encodeData(const cli::Options& options, code39::Encoded& made) {
  made = code39::encode(options.data[0], cli::encodeOptions(options));
  if (made.ok) return true;
  cli::reportError("argument 1: " + made.message);
  if (!made.accepts.empty()) cli::reportError("argument 1: " + cli::acceptsLine(made));
  return false;
}

// Whether the bar code carries a modulo 43 check character, as the core
// decides it.
bool hasCheckCharacter(const cli::Options& options) {
  return code39::hasCheckCharacter(cli::encodeOptions(options));
}

int writeSheet(const cli::Options& options, const code39::Encoded& made) {
  cli::SheetRequest request;
  request.outPath = std::string(options.outPath);
  request.dpi = options.dpi.value_or(output::kSheetPdfDpi);
  request.humanReadable = options.humanReadable.value_or(false);
  request.sizeLetter = options.sizeLetter.value_or(code39::kDefaultSizeLetter);
  request.checksum = hasCheckCharacter(options);
  request.fullAscii = options.fullAscii;
  request.data = std::string(options.data[0]);
  request.fontString = made.fontString;
  request.barWidthReduction = options.barWidthReduction.value_or(0);
  return cli::writeSheet(request);
}

output::BarPictureSpec pictureSpec(const cli::Options& options, const code39::Encoded& made) {
  output::BarPictureSpec spec;
  spec.fontString = QString::fromLatin1(made.fontString);
  spec.humanReadable = options.humanReadable.value_or(false);
  spec.sizeLetter = options.sizeLetter.value_or(code39::kDefaultSizeLetter);
  spec.pointSize = options.pointSize.value_or(code39::kDefaultPointSize);
  spec.barWidthReduction = options.barWidthReduction.value_or(0);
  spec.reductionDpi = options.dpi.value_or(output::kPictureDpi);
  return spec;
}

// Writes the whole file or nothing: an earlier file of that name stays as
// it was when anything fails, a disk that fills up on the way included.
int writeFile(const cli::Options& options, const QByteArray& bytes) {
  const QString path = QFile::decodeName(std::string(options.outPath).c_str());
  const QString reason = bytes.isEmpty() ? QString() : platform::writeWhole(path, bytes);
  if (bytes.isEmpty() || !reason.isEmpty()) {
    cli::reportError(cli::cannotWriteMessage(path.toLocal8Bit().toStdString(), reason.toLocal8Bit().toStdString()));
    return 1;
  }
  return 0;
}

int scanCheck(const cli::Options& options, const code39::Encoded& made) {
  output::ScanRequest request;
  request.fontString = QString::fromLatin1(made.fontString);
  request.humanReadable = options.humanReadable.value_or(false);
  request.sizeLetter = options.sizeLetter.value_or(code39::kDefaultSizeLetter);
  request.pointSize = options.pointSize.value_or(code39::kDefaultPointSize);
  request.fullAscii = options.fullAscii;
  request.checksum = hasCheckCharacter(options);
  request.inkSpread = options.inkSpread.value_or(0);
  const QString family = QString::fromStdString(code39::BarFontName(request.humanReadable, request.sizeLetter));
  if (!cli::loadBarFamily(family)) {
    cli::reportError(cli::fontNotFoundMessage(family.toLocal8Bit().toStdString()));
    return 1;
  }
  if (const QString problem = output::scanReaderProblem(); !problem.isEmpty()) {
    cli::reportError(problem.toLocal8Bit().toStdString());
    return 1;
  }
  const std::vector<output::ScanResult> results = output::checkScanning(request, output::commonTargets());
  QStringList lines = output::formatScanReport(results);
  // The sheet is US Letter, printed from a quarter inch in on either side.
  QStringList cut;
  for (const output::ScanResult& r : results)
    if (!r.target.screen) cut << output::formatSheetCut(request.fontString, r.target.dpi, 8.0 * r.target.dpi);
  cut.removeAll(QString());
  if (!cut.isEmpty()) lines << QString() << cut;
  const QByteArray text = lines.join(u'\n').toLocal8Bit() + '\n';
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
  if (std::fflush(stdout) != 0) return 1;
  // The exit status says what the verdicts say.
  for (const output::ScanResult& r : results)
    if (r.verdict == output::ScanVerdict::TooThin || r.verdict == output::ScanVerdict::DoesNotRead) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  cli::Options options;
  if (const std::string error = cli::parse(argc, argv, options); !error.empty()) return cli::usageError(error);
  if (!cli::needsQt(options)) return cli::usageError("zebrin-encode-qt only draws: run zebrin-encode");

  // The commands that read a list rather than one DATA.
  if (options.mode == cli::Mode::ListTemplates || cli::takesList(options)) {
    const auto app = cli::startQt(argv[0]);
    if (options.mode == cli::Mode::ListTemplates) return cli::listTemplates();
    if (options.mode == cli::Mode::Labels) return cli::writeLabels(options);
    return cli::writePictureFolder(options);
  }

  code39::Encoded made;
  if (!encodeData(options, made)) return 1;
  const auto app = cli::startQt(argv[0]);
  switch (options.mode) {
    case cli::Mode::Sheet:
      return writeSheet(options, made);
    case cli::Mode::Svg:
      return writeFile(options, output::barCodeSvg(pictureSpec(options, made)));
    case cli::Mode::Png:
      return writeFile(options, output::pngBytes(output::barCodeImage(pictureSpec(options, made),
                                                                      options.dpi.value_or(output::kPictureDpi))));
    case cli::Mode::Check:
      return scanCheck(options, made);
    case cli::Mode::FontStrings:
    case cli::Mode::Labels:
    case cli::Mode::ListTemplates:
      break;
  }
  return 1;
}
