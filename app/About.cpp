#include "About.h"

#include "captions.h"
#include "links.h"
#include "platform.h"
#include "settings.h"
#include "windowing.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setFont(platform::classicFont(11));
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

  platform::onClick(CurVersion, [this] { CurVersionClick(); });
  platform::onClick(StaticText8, [this] { StaticText8Click(); });
}

void TForm2::setDataField(QWidget* field) {
  dataField_ = field;
}

void TForm2::focusDataField() {
  if (dataField_) dataField_->setFocus();
}

void TForm2::StaticText8Click() {
  focusDataField();
  app::openProductPage();
}

void TForm2::CurVersionClick() {
  focusDataField();
  const QString address = QString::fromUtf8(settings::kUpdateCheckBase) +
                          QString::fromUtf8(settings::kUpdateCheckPath) + QStringLiteral("?v=") +
                          QString::fromUtf8(settings::kProductCode) + QStringLiteral("-") +
                          QString::fromUtf8(settings::kProgramVersion);
  platform::services().openDocument(address);
}

void TForm2::showEvent(QShowEvent* e) {
  // Centred over the main window each time it opens.
  if (dataField_) move(platform::centredIn(size(), dataField_->window()->frameGeometry()).topLeft());
  QDialog::showEvent(e);
}
