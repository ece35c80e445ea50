/*
 * A warning dialog whose controls are built only when it is first shown: setVisible(true) calls
 * makeControls, which sets up the form once, fixes the frame and fonts and wires OK to accept.
 * Each showing then centres it and focuses OK, and dontShowAgain reads the check box.
 */
#include "warning.h"

#include <QScreen>

#include "captions.h"
#include "ui_warning.h"
#include "windowing.h"

TWarningBox::TWarningBox(QWidget* parent) : QDialog(parent) {}

void TWarningBox::makeControls() {
  // Later showings keep the first controls, so the check box's state carries over.
  if (ui_) return;
  ui_ = std::make_unique<Ui::TWarningBox>();
  ui_->setupUi(this);
  // A fixed dialog frame: a close box, no resizing, no minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(295, 191);

  setFont(platform::classicFont(11));  // the dialog's own font: 8 points at 96 dpi
  QFont heading = platform::classicFont(16);
  heading.setBold(true);
  ui_->Label1->setFont(heading);
  for (QLabel* line : {ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5, ui_->Label6, ui_->Label7, ui_->Label8})
    line->setFont(platform::classicFont(13));
  platform::fitCaptions(this);

  connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TWarningBox::setVisible(bool visible) {
  // The controls are built before the base shows the dialog, so showEvent finds ui_ set.
  if (visible) makeControls();
  QDialog::setVisible(visible);
}

TWarningBox::~TWarningBox() = default;

bool TWarningBox::dontShowAgain() const {
  // Unticked until the box has been shown.
  return ui_ && ui_->NoWarningBox->isChecked();
}

void TWarningBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = this->screen())
    move(platform::centredIn(frameGeometry().size(), screen->availableGeometry()).topLeft());
  ui_->OKBtn->setFocus(Qt::OtherFocusReason);
}
