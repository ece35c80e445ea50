// gLabels' template database (Debian's glabels-data): its XML files read
// with Qt's XML reader into the raw entries that templates.h resolves.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "templates.h"

namespace labels {

// The folders that may hold the database: libglabels-3.0/templates under
// each folder of XDG_DATA_DIRS (by default /usr/local/share and /usr/share),
// the ones that exist.
QStringList templateFolders();

// Every <Template> of the *-templates.xml files in folder and the paper
// sizes of its paper-sizes.xml. A file that is not well-formed XML is
// skipped whole and named in problems.
struct RawDatabase {
  std::vector<RawTemplate> templates;
  std::vector<RawPaper> papers;
  QStringList problems;
};
RawDatabase readTemplateFolder(const QString& folder);

// The templates on offer: the built-in ones, then those of the database
// found in folders (templateFolders() by default) whose names are not
// taken yet, the first folder first.
std::vector<Template> allTemplates(const QStringList& folders = templateFolders());

}  // namespace labels
