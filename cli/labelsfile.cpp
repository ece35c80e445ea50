#include "labelsfile.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "barpicture.h"
#include "clipboard.h"
#include "gltemplates.h"
#include "labelsheet.h"
#include "qtpart.h"
#include "report.h"
#include "settings.h"
#include "wholefile.h"

namespace cli {

namespace {

// The whole list: FILE, or standard input when there is none or it is "-".
// False, with the message given, when it cannot be read.
bool readList(const Options& options, std::string& bytes) {
  const bool fromStdin = options.data.empty() || options.data[0] == "-";
  const std::string name = fromStdin ? std::string("standard input") : std::string(options.data[0]);
  std::FILE* in = fromStdin ? stdin : std::fopen(name.c_str(), "rb");
  if (!in) {
    reportError("cannot read " + name + ": " + std::strerror(errno));
    return false;
  }
  char buffer[64 * 1024];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(in) != 0;
  const int reason = errno;
  if (!fromStdin) std::fclose(in);
  if (failed) {
    reportError("cannot read " + name + ": " + std::strerror(reason));
    return false;
  }
  return true;
}

labels::ListSpec listSpec(const Options& options) {
  labels::ListSpec spec;
  if (!options.column.empty()) spec.column.spec = std::string(options.column);
  spec.textColumn.spec = std::string(options.textColumn);
  spec.header = options.header;
  return spec;
}

// Every bad row, the first ten of them, with what stopped the run.
void reportRows(const std::vector<labels::RowError>& errors, const char* what) {
  for (const std::string& line : labels::errorLines(errors)) reportError(line);
  reportError(std::to_string(errors.size()) + (errors.size() == 1 ? " row" : " rows") + " cannot be made: " + what);
}

std::string local(const QString& text) {
  return text.toLocal8Bit().toStdString();
}

bool write(const QString& path, const QByteArray& bytes) {
  const QString reason = bytes.isEmpty() ? QString() : platform::writeWhole(path, bytes);
  if (bytes.isEmpty() || !reason.isEmpty()) {
    reportError(cannotWriteMessage(local(path), local(reason)));
    return false;
  }
  return true;
}

}  // namespace

int listTemplates() {
  std::string text;
  for (const labels::Template& t : labels::allTemplates()) text += labels::describe(t) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int writeLabels(const Options& options) {
  const std::vector<labels::Template> templates = labels::allTemplates();
  const labels::Template* sheet = labels::findTemplate(templates, options.templateName);
  if (!sheet) {
    std::string closest;
    for (const std::string& name : labels::closestNames(templates, options.templateName))
      closest += (closest.empty() ? "" : ", ") + name;
    reportError("no label sheet '" + std::string(options.templateName) + "'; the closest: " + closest);
    reportError("zebrin-encode --list-templates lists them all");
    return 2;
  }

  output::LabelRequest request;
  if (!readList(options, request.list)) return 1;
  request.columns = listSpec(options);
  request.encoding = encodeOptions(options);
  request.style.humanReadable = options.humanReadable.value_or(false);
  request.style.sizeLetter = options.sizeLetter.value_or(code39::kDefaultSizeLetter);
  request.style.dpi = options.dpi.value_or(labels::kDefaultDpi);
  request.skip = static_cast<std::size_t>(options.skip.value_or(0));

  const QString family = output::labelFamily(request.style);
  if (!loadBarFamily(family)) {
    reportError(fontNotFoundMessage(local(family)));
    return 1;
  }
  const output::LabelJob job = output::prepareLabels(*sheet, request);
  if (!job.problem.isEmpty()) {
    reportError(local(job.problem));
    return 1;
  }
  if (!job.errors.empty()) {
    reportRows(job.errors, "no labels written");
    return 1;
  }
  const QByteArray pdf =
      output::labelsPdf(job, QStringLiteral("zebrin-encode %1").arg(QString::fromLatin1(settings::kProgramVersion)));
  return write(QFile::decodeName(std::string(options.outPath).c_str()), pdf) ? 0 : 1;
}

int writePictureFolder(const Options& options) {
  std::string bytes;
  if (!readList(options, bytes)) return 1;
  const labels::List list = labels::readList(bytes, listSpec(options));
  if (!list.problem.empty()) {
    reportError(list.problem);
    return 1;
  }
  const bool svg = options.mode == Mode::Svg;
  std::vector<labels::RowError> errors = list.errors;
  std::vector<output::BarPictureSpec> pictures;
  for (const labels::ListRow& row : list.rows) {
    const code39::Encoded made = code39::encode(row.data, encodeOptions(options));
    output::BarPictureSpec spec;
    spec.fontString = QString::fromLatin1(made.fontString);
    spec.humanReadable = options.humanReadable.value_or(false);
    spec.sizeLetter = options.sizeLetter.value_or(code39::kDefaultSizeLetter);
    spec.pointSize = options.pointSize.value_or(code39::kDefaultPointSize);
    if (!made.ok)
      errors.push_back({row.line, made.message});
    else if (!svg && !output::hasPicture(spec))
      errors.push_back({row.line, "too long for a picture"});
    pictures.push_back(spec);
  }
  std::stable_sort(errors.begin(), errors.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
  if (!errors.empty()) {
    reportRows(errors, "no pictures written");
    return 1;
  }
  if (list.rows.empty()) {
    reportError("the list has no data: no pictures written");
    return 1;
  }

  const QDir folder(QFile::decodeName(std::string(options.outPath).c_str()));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    reportError(cannotWriteMessage(local(folder.path()), std::strerror(errno)));
    return 1;
  }
  const std::vector<std::string> names = labels::pictureFileNames(list.rows, svg ? ".svg" : ".png");
  const int dpi = options.dpi.value_or(output::kPictureDpi);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const QByteArray picture =
        svg ? output::barCodeSvg(pictures[i]) : output::pngBytes(output::barCodeImage(pictures[i], dpi));
    if (!write(folder.filePath(QFile::decodeName(names[i].c_str())), picture)) return 1;
  }
  return 0;
}

}  // namespace cli
