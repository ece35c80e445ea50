#include "captions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace platform {

int captionWidth(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    // A word-wrapped label breaks its lines to the width it has.
    if (label->text().isEmpty() || label->wordWrap()) return 0;
    return label->sizeHint().width();
  }
  if (const auto* push = qobject_cast<const QPushButton*>(control)) {
    if (push->text().isEmpty()) return 0;
    // Not the size hint: the style gives every push button a minimum width
    // of its own, wider than a short caption needs.
    QString text = push->text();
    text.remove(QLatin1Char('&'));
    const QStyle* style = push->style();
    int width = push->fontMetrics().horizontalAdvance(text);
    if (!push->icon().isNull()) width += push->iconSize().width() + 4;
    width += 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
             2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
    return width;
  }
  if (const auto* tool = qobject_cast<const QToolButton*>(control)) {
    if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return 0;
    // The label is drawn inside the frame: the icon, a small gap, the text.
    QString text = tool->text();
    text.remove(QLatin1Char('&'));
    int width = tool->fontMetrics().horizontalAdvance(text) +
                2 * tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
    if (!tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
      width += tool->iconSize().width() + 4;
    return width;
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    if (button->text().isEmpty()) return 0;
    return button->sizeHint().width();
  }
  return 0;
}

void fitCaptions(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const int need = captionWidth(w);
    if (need <= w->width()) continue;
    const int room = w->parentWidget() ? w->parentWidget()->width() - w->x() : need;
    w->resize(std::min(need, std::max(room, w->width())), w->height());
  }
}

}  // namespace platform
