#include "tips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "captions.h"
#include "pictures.h"
#include "platform.h"
#include "tipsfile.h"
#include "ui_tips.h"
#include "windowing.h"

using namespace tipsfile;

// Outside any namespace, as the resource initialiser must be called.
static void initResources() {
  Q_INIT_RESOURCE(tips);
}

TTip::TTip(QWidget* parent) : QDialog(parent) {}

void TTip::makeControls() {
  if (ui_) return;
  initResources();
  ui_ = std::make_unique<Ui::TTip>();
  ui_->setupUi(this);
  // The pictures are read here rather than by the form, which would have
  // every image-format plugin loaded to find out that a PNG is a PNG.
  ui_->Image1->setPixmap(platform::pngPicture(QStringLiteral(":/tips/images/background.png")));
  ui_->NextTip->setIcon(platform::pngPicture(QStringLiteral(":/tips/images/next.png")));
  ui_->ExitTips->setIcon(platform::pngPicture(QStringLiteral(":/tips/images/exit.png")));
  ui_->SpeedButton1->setIcon(platform::pngPicture(QStringLiteral(":/tips/images/previous.png")));
  // A wide sans in place of the classic face would run "Tip 10 of 10" into
  // the button beside it.
  QFont face = font();
  face.setFamilies(platform::classicFamilies());
  setFont(face);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(300, 180);
  platform::fitCaptions(this);

  // A tips file that cannot be written is reported in the standard error box.
  platform::connectGuarded(ui_->NextTip, &QToolButton::clicked, this, &TTip::NextTipClick);
  platform::connectGuarded(ui_->SpeedButton1, &QToolButton::clicked, this, &TTip::SpeedButton1Click);
  platform::connectGuarded(ui_->ExitTips, &QToolButton::clicked, this, &TTip::ExitTipsClick);
}

TTip::~TTip() {
  FormDestroy();
}

void TTip::setDataField(QWidget* field) {
  dataField_ = field;
}

void TTip::setVisible(bool visible) {
  // Placed before the dialog would place itself, so its own placing (which
  // positions the frame) does not take the place of ours.
  if (visible) makeControls();
  if (visible && !isVisible()) placeOverMainWindow();
  QDialog::setVisible(visible);
}

void TTip::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window system's own show events (a restore, say) are no new showing.
  if (event->spontaneous()) return;
  // The tip comes once per showing, from the event loop of the showing
  // itself, so a warning it raises sits over a window that is already up and
  // an error it raises reaches the standard error box.
  const int showing = ++showings_;
  QMetaObject::invokeMethod(
      this,
      [this, showing] {
        if (showing == showings_ && isVisible()) platform::runHandler([this] { FormActivate(); });
      },
      Qt::QueuedConnection);
}

void TTip::placeOverMainWindow() {
  QRect over;
  if (dataField_) {
    over = dataField_->window()->geometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    over = screen->availableGeometry();
  }
  if (!over.isValid()) return;
  // Client area over client area: the frame's size is not known before the
  // window is first shown.
  setGeometry(platform::centredIn(size(), over));
}

void TTip::focusDataField() {
  if (dataField_) dataField_->setFocus();
}

void TTip::FormActivate() {
  ShowTip();
}

void TTip::NextTipClick() {
  ShowTip();
}

void TTip::SpeedButton1Click() {
  PreviousTip();
}

void TTip::ExitTipsClick() {
  focusDataField();
  close();
}

void TTip::FormDestroy() {
  focusDataField();
}

void TTip::ShowTip() {
  makeControls();
  if (!hasTips()) {
    platform::services().warning(kNotFound);
    return;
  }
  ui_->Memo1->clear();
  const TipAt tip = currentTip();
  if (!tip.text) {
    platform::services().warning(kBadFile);
    return;
  }
  ui_->TipLabel->setText(QStringLiteral("Tip %1 of %2").arg(qint64(tip.position) + 1).arg(qint64(tip.maximum) + 1));
  ui_->TipLabel->resize(ui_->TipLabel->sizeHint().width(), ui_->TipLabel->height());
  ui_->Memo1->appendPlainText(*tip.text);
  storePositionAfter(tip.position);
}

void TTip::PreviousTip() {
  if (!hasTips()) {
    platform::services().warning(kNotFound);
    return;
  }
  stepBack();
  ShowTip();
}
