#include "links.h"

#include <QString>

#include "platform.h"
#include "settings.h"

namespace app {

void openHelp() {
  platform::services().openDocument(QString::fromUtf8(settings::kHelpDocument));
}

void openProductPage() {
  platform::services().openDocument(QString::fromUtf8(settings::kWebAddress) +
                                    QString::fromUtf8(settings::kProductPagePath));
}

}  // namespace app
