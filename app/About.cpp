/*
 * The About dialog builds its widgets lazily. setVisible(true) calls makeControls, which fills the
 * address, phone, fax and web lines from settings and wires the two clickable labels; later calls
 * do nothing. The version text can arrive before the labels exist, so setVersionText keeps it in
 * versionText_ and makeControls applies it afterwards. Both link handlers first give the focus
 * back to the main window's data field, and showEvent centres the box over that field's window
 * each time it opens.
 */
#include "About.h"

#include "captions.h"
#include "links.h"
#include "platform.h"
#include "settings.h"
#include "ui_About.h"
#include "windowing.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent) {}

void TForm2::makeControls() {
  // The guard lets every show call this cheaply without building the form a second time on the
  // same dialog.
  if (ui_) return;
  // The font is set before setupUi, so the labels it makes inherit it and adjustSize below
  // measures them in it.
  setFont(platform::classicFont(11));
  ui_ = std::make_unique<Ui::TForm2>();
  ui_->setupUi(this);
  // Outer size 179 by 178 with the usual frame: a fixed dialog.
  setFixedSize(171, 148);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  ui_->StaticText2->setText(QString::fromUtf8(settings::kStreetLine));
  ui_->StaticText3->setText(QString::fromUtf8(settings::kTownLine));
  ui_->StaticText4->setText(QStringLiteral("Phone: ") + QString::fromUtf8(settings::kTelephone));
  ui_->StaticText5->setText(QStringLiteral("Fax: ") + QString::fromUtf8(settings::kFax));
  ui_->StaticText8->setText(QString::fromUtf8(settings::kDisplayedWebAddress));
  // Static texts size themselves to their text.
  for (QLabel* l : findChildren<QLabel*>()) l->adjustSize();
  platform::fitCaptions(this);

  platform::onClick(ui_->CurVersion, [this] { CurVersionClick(); });
  platform::onClick(ui_->StaticText8, [this] { StaticText8Click(); });
  // A null string means no version was ever set; an empty one that was set explicitly is still
  // applied.
  if (!versionText_.isNull()) setVersionText(versionText_);
}

void TForm2::setVisible(bool visible) {
  if (visible) makeControls();
  QDialog::setVisible(visible);
}

TForm2::~TForm2() = default;

void TForm2::setDataField(QWidget* field) {
  dataField_ = field;
}

void TForm2::setVersionText(const QString& text) {
  versionText_ = text;
  // Before makeControls the text is only kept; makeControls puts it on the label later.
  if (!ui_) return;
  ui_->CurVersion->setText(text);
  ui_->CurVersion->adjustSize();
}

void TForm2::focusDataField() {
  // dataField_ is a QPointer, so it reads null once the field is destroyed, and then nothing is
  // focused.
  if (dataField_) dataField_->setFocus();
}

void TForm2::StaticText8Click() {
  focusDataField();
  app::openProductPage();
}

void TForm2::CurVersionClick() {
  focusDataField();
  // For product code P and version V the address ends in ?v=P-V, after the base and the path.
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
