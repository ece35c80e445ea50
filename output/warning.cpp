#include "warning.h"

#include <QFont>
#include <QScreen>

#include "captions.h"

namespace {

// The box was drawn for "MS Sans Serif". Where it is missing, an Arial-metric
// face comes next: the usual sans-serif substitute is much wider and would cut
// the ends off the fixed-width lines. Sizes are character heights in pixels,
// so the text fits its labels whatever the screen's resolution.
QFont sansSerif(int pixelSize, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

TWarningBox::TWarningBox(QWidget* parent) : QDialog(parent) {
  setupUi(this);
  // A fixed dialog frame: a close box, no resizing, no minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(295, 191);

  setFont(sansSerif(11));  // the dialog's own font: 8 points at 96 dpi
  Label1->setFont(sansSerif(16, true));
  for (QLabel* line : {Label2, Label3, Label4, Label5, Label6, Label7, Label8}) line->setFont(sansSerif(13));
  platform::fitCaptions(this);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TWarningBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  OKBtn->setFocus(Qt::OtherFocusReason);
}
