#include "samplesave.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "clipboard.h"
#include "platform.h"
#include "sample.h"
#include "settings.h"
#include "sheetpdf.h"
#include "wholefile.h"

namespace app {

namespace {

const QString kPngFilter = QStringLiteral("PNG picture, 300 dpi (*.png)");
const QString kSvgFilter = QStringLiteral("SVG picture (*.svg)");
const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");

// Long data makes long names; a file system allows 255 bytes in one name.
constexpr int kMaxNameLength = 80;

// The folder of the last file saved in this run; nothing is kept between runs.
QString lastFolder;

QString suggestedPath(const QString& fileName) {
  const QString folder = !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir() ? lastFolder : QDir::homePath();
  return QDir(folder).filePath(fileName);
}

// Writes the file, or says in the standard error box why not.
void save(const QString& path, const QByteArray& bytes) {
  if (const QString reason = platform::writeWhole(path, bytes); !reason.isEmpty())
    throw platform::Error(QStringLiteral("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), reason));
  lastFolder = QFileInfo(path).absolutePath();
}

bool isSvg(const QString& path, const QString& filter) {
  const QString suffix = QFileInfo(path).suffix();
  if (suffix.compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) return true;
  if (suffix.compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0) return false;
  return filter == kSvgFilter;
}

}  // namespace

QString fileNameFor(const QString& data, const QString& tail) {
  static const QString avoid = QStringLiteral("/\\:*?\"<>|");
  QString name;
  for (const QChar c : data) name += c.unicode() < 0x20 || c.unicode() == 0x7F || avoid.contains(c) ? u'_' : c;
  // Blanks and dots at the ends make names that some desktops drop or hide.
  qsizetype from = 0;
  while (from < name.size() && (name[from] == u' ' || name[from] == u'.')) ++from;
  qsizetype to = name.size();
  while (to > from && (name[to - 1] == u' ' || name[to - 1] == u'.')) --to;
  name = name.mid(from, std::min<qsizetype>(to - from, kMaxNameLength)).trimmed();
  if (name.isEmpty()) name = QStringLiteral("barcode");
  return name + tail;
}

void savePicture(const SampleMenuSource& source) {
  // The sample as it stands, in its family and size: the picture the
  // clipboard carries.
  const std::optional<MadeSample> made = source.made();
  output::BarPictureSpec picture;
  if (made) picture = output::samplePicture(output::documentRuns(*made->sample));
  if (picture.fontString.isEmpty())
    throw platform::Error(
        QStringLiteral("The sample box holds no bar code to save. Press \"Make a bar code\" to make it again"));
  if (!output::hasPicture(picture)) throw platform::Error(QStringLiteral("The bar code is too long for a picture"));
  picture.barWidthReduction = source.barWidthReduction();
  picture.reductionDpi = output::kPictureDpi;

  QString filter = kPngFilter;
  const QString path = platform::services().saveFileName(
      QStringLiteral("Save picture"), suggestedPath(fileNameFor(source.sheet().data, QStringLiteral(".png"))),
      {kPngFilter, kSvgFilter}, filter);
  if (path.isEmpty()) return;
  save(path, isSvg(path, filter) ? output::barCodeSvg(picture)
                                 : output::pngBytes(output::barCodeImage(picture, output::kPictureDpi)));
}

void saveSheet(const SampleMenuSource& source) {
  QString filter = kPdfFilter;
  const QString path = platform::services().saveFileName(
      QStringLiteral("Save sample sheet as PDF"),
      suggestedPath(fileNameFor(source.sheet().data, QStringLiteral(" sheet.pdf"))), {kPdfFilter}, filter);
  if (path.isEmpty()) return;
  // Read once the dialog has closed, as Print reads the window.
  const QByteArray pdf = output::sheetPdf(
      source.sheet(), output::kSheetPdfDpi,
      QStringLiteral("Zebrin %1").arg(QString::fromLatin1(settings::kProgramVersion)), source.barWidthReduction());
  if (pdf.isEmpty()) throw platform::Error(QStringLiteral("Cannot save %1").arg(QDir::toNativeSeparators(path)));
  save(path, pdf);
}

}  // namespace app
