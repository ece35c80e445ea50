// The documents the windows open: the help and the product's web page. The
// main window and the About box both offer them.
#pragma once

namespace app {

// The help document, with the desktop's viewer for it.
void openHelp();

// The product's page on the publisher's web site, in the browser.
void openProductPage();

}  // namespace app
