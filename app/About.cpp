#include "About.h"

#include <QMouseEvent>

#include "forms.h"
#include "platform.h"
#include "settings.h"
#include "zebrin.h"
#include "captions.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  setFont(font);
  setupUi(this);
  // Outer size 179 by 178 with the usual frame: a fixed dialog.
  setFixedSize(171, 148);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  StaticText2->setText(QString::fromUtf8(settings::kStreetLine));
  StaticText3->setText(QString::fromUtf8(settings::kTownLine));
  StaticText4->setText(QStringLiteral("Phone: ") + QString::fromUtf8(settings::kTelephone));
  StaticText5->setText(QStringLiteral("Fax: ") + QString::fromUtf8(settings::kFax));
  StaticText8->setText(QString::fromUtf8(settings::kDisplayedWebAddress));
  // Static texts size themselves to their text.
  for (QLabel* l : findChildren<QLabel*>()) l->adjustSize();
  platform::fitCaptions(this);

  for (QLabel* link : {CurVersion, StaticText8}) {
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
  }
}

void TForm2::StaticText8Click() {
  ZebrinInput->BarTextInput->setFocus();
  platform::services().openDocument(
      QString::fromUtf8(settings::kWebAddress) + QString::fromUtf8(settings::kProductPagePath), QString());
}

void TForm2::CurVersionClick() {
  ZebrinInput->BarTextInput->setFocus();
  const QString address = QString::fromUtf8(settings::kUpdateCheckBase) + QString::fromUtf8(settings::kUpdateCheckPath) +
                          QStringLiteral("?v=") + QString::fromUtf8(settings::kProductCode) + QStringLiteral("-") +
                          QString::fromUtf8(settings::kProgramVersion);
  platform::services().openDocument(address, QStringLiteral("open"));
}

bool TForm2::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (watched == StaticText8) platform::runHandler([this] { StaticText8Click(); });
    if (watched == CurVersion) platform::runHandler([this] { CurVersionClick(); });
  }
  return QDialog::eventFilter(watched, e);
}

void TForm2::showEvent(QShowEvent* e) {
  // Centred over the main window each time it opens.
  if (ZebrinInput) move(ZebrinInput->frameGeometry().center() - rect().center());
  QDialog::showEvent(e);
}
