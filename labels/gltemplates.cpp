#include "gltemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <set>

namespace labels {

namespace {

std::string attr(const QXmlStreamReader& xml, const char* name) {
  return xml.attributes().value(QLatin1String(name)).toString().toStdString();
}

// The label shapes of the database; only the rectangle is offered, but the
// others are read so an equiv to one of them leads nowhere rather than to a
// wrong shape.
bool isLabelShape(QStringView name) {
  return name.startsWith(QLatin1String("Label-"));
}

// Reads one file's <Template> elements (and <Paper-size> elements, in the
// paper sizes file). False with the reader's message when it is not
// well-formed; nothing of it is kept then.
bool readFile(const QString& path, RawDatabase& db, QString& why) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    why = file.errorString();
    return false;
  }
  QXmlStreamReader xml(&file);
  std::vector<RawTemplate> templates;
  std::vector<RawPaper> papers;
  RawTemplate* current = nullptr;
  bool inLabel = false;
  int depth = 0;
  int templateDepth = -1;
  int labelDepth = -1;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      const QStringView name = xml.name();
      if (name == QLatin1String("Paper-size")) {
        papers.push_back({attr(xml, "id"), attr(xml, "_name"), attr(xml, "width"), attr(xml, "height")});
        if (papers.back().name.empty()) papers.back().name = attr(xml, "name");
      } else if (name == QLatin1String("Template")) {
        templates.emplace_back();
        current = &templates.back();
        templateDepth = depth;
        current->brand = attr(xml, "brand");
        current->part = attr(xml, "part");
        current->equiv = attr(xml, "equiv");
        current->size = attr(xml, "size");
        current->width = attr(xml, "width");
        current->height = attr(xml, "height");
        current->description = attr(xml, "_description");
        if (current->description.empty()) current->description = attr(xml, "description");
        current->file = path.toStdString();
      } else if (current && isLabelShape(name) && current->shape.empty()) {
        // A template describes one label shape; a second one is not ours
        // to guess at.
        current->shape = name.toString().toStdString();
        current->labelWidth = attr(xml, "width");
        current->labelHeight = attr(xml, "height");
        inLabel = true;
        labelDepth = depth;
      } else if (current && inLabel && name == QLatin1String("Layout")) {
        current->layouts.push_back(
            {attr(xml, "nx"), attr(xml, "ny"), attr(xml, "x0"), attr(xml, "y0"), attr(xml, "dx"), attr(xml, "dy")});
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == labelDepth) {
        inLabel = false;
        labelDepth = -1;
      }
      if (depth == templateDepth) {
        current = nullptr;
        templateDepth = -1;
      }
      --depth;
    }
  }
  if (xml.hasError()) {
    why = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return false;
  }
  for (RawTemplate& t : templates) db.templates.push_back(std::move(t));
  for (RawPaper& p : papers) db.papers.push_back(std::move(p));
  return true;
}

}  // namespace

QStringList templateFolders() {
  QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
  QStringList folders;
  for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
    const QString folder = QDir(dir).filePath(QStringLiteral("libglabels-3.0/templates"));
    if (QFileInfo(folder).isDir() && !folders.contains(folder)) folders << folder;
  }
  return folders;
}

RawDatabase readTemplateFolder(const QString& folder) {
  RawDatabase db;
  const QDir dir(folder);
  QStringList files = dir.entryList({QStringLiteral("*-templates.xml")}, QDir::Files, QDir::Name);
  files.prepend(QStringLiteral("paper-sizes.xml"));
  for (const QString& name : files) {
    const QString path = dir.filePath(name);
    if (!QFileInfo::exists(path)) continue;
    QString why;
    if (!readFile(path, db, why)) db.problems << QStringLiteral("%1: %2").arg(path, why);
  }
  return db;
}

std::vector<Template> allTemplates(const QStringList& folders) {
  std::vector<Template> all = builtInTemplates();
  std::set<std::string> taken;
  auto key = [](const Template& t) {
    std::string k = t.name();
    for (char& c : k)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
  };
  for (const Template& t : all) taken.insert(key(t));
  for (const QString& folder : folders) {
    const RawDatabase db = readTemplateFolder(folder);
    for (Template& t : resolveTemplates(db.templates, db.papers))
      if (taken.insert(key(t)).second) all.push_back(std::move(t));
  }
  return all;
}

}  // namespace labels
