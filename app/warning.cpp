#include "warning.h"

#include <QScreen>

#include "captions.h"
#include "windowing.h"

TWarningBox::TWarningBox(QWidget* parent) : QDialog(parent) {
  setupUi(this);
  // A fixed dialog frame: a close box, no resizing, no minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(295, 191);

  setFont(platform::classicFont(11));  // the dialog's own font: 8 points at 96 dpi
  QFont heading = platform::classicFont(16);
  heading.setBold(true);
  Label1->setFont(heading);
  for (QLabel* line : {Label2, Label3, Label4, Label5, Label6, Label7, Label8})
    line->setFont(platform::classicFont(13));
  platform::fitCaptions(this);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TWarningBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = this->screen())
    move(platform::centredIn(frameGeometry().size(), screen->availableGeometry()).topLeft());
  OKBtn->setFocus(Qt::OtherFocusReason);
}
