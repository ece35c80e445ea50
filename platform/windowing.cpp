#include "windowing.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

namespace {

const QString kClassicSans = QStringLiteral("MS Sans Serif");
const QString kClassicSansTwin = QStringLiteral("Liberation Sans");

// Runs a handler when the left button is released over the watched widget.
// The release is taken: nothing else is meant to happen on a link.
class ClickFilter : public QObject {
 public:
  ClickFilter(QWidget* widget, std::function<void()> handler) : QObject(widget), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(e);
    const auto* widget = static_cast<QWidget*>(watched);
    if (mouse->button() != Qt::LeftButton || !widget->rect().contains(mouse->position().toPoint())) return false;
    runHandler(handler_);
    return true;
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

QStringList classicFamilies() {
  return {kClassicSans, kClassicSansTwin, QStringLiteral("Arial")};
}

QFont classicFont(int pixelSize) {
  QFont font;
  font.setFamilies(classicFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

void substituteClassicFonts() {
  QFont::insertSubstitution(kClassicSans, kClassicSansTwin);
  QFont::insertSubstitution(QStringLiteral("Arial"), kClassicSansTwin);
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

QRect centredIn(QSize size, const QRect& area) {
  QRect r(QPoint(), size);
  r.moveCenter(area.center());
  return r;
}

void onClick(QWidget* label, std::function<void()> handler) {
  label->setCursor(Qt::PointingHandCursor);
  label->installEventFilter(new ClickFilter(label, std::move(handler)));
}

}  // namespace platform
