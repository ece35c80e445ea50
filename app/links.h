// The documents the windows open: the help and the product's web page. The
// main window and the About box both offer them.
#pragma once

#include <QString>

namespace app {

// The help document, with the desktop's viewer for it. When nothing on the
// desktop can open it, raises an error that names where the help's pages
// are.
void openHelp();

// The help document to open: "zebrin.chm" when the working directory has
// it; otherwise the one beside the program or the installed one, in full;
// the bare name when there is none.
QString helpDocumentFor(const QString& workingDir, const QString& programDir);

// The first page of the help as HTML, in full.
QString htmlHelpIndex();

// The product's page on the publisher's web site, in the browser.
void openProductPage();

}  // namespace app
