// The publisher's lines of the sample sheet's header, from the build settings.
// One place for them, so the window's Print command and zebrin-encode --sheet
// print the same header.
#pragma once

#include <QString>

#include "settings.h"
#include "sheet.h"

namespace output {

inline Publisher publisherFromSettings() {
  Publisher p;
  p.name = QString::fromUtf8(settings::kPublisherName);
  p.addressLine =
      QString::fromUtf8(settings::kStreetLine) + QStringLiteral(", ") + QString::fromUtf8(settings::kTownLine);
  p.phoneFaxLine = QStringLiteral("Phone: ") + QString::fromUtf8(settings::kTelephone) + QStringLiteral("    Fax: ") +
                   QString::fromUtf8(settings::kFax);
  p.webAddress = QString::fromUtf8(settings::kWebAddress);
  return p;
}

}  // namespace output
