#include "application.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "platform.h"

namespace platform {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    if (event->type() == QEvent::ToolTip && showHint(receiver, event)) return true;
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    reportError(e);
  }
  return false;
}

// A control without a hint of its own shows the nearest enclosing one's.
bool TApplication::showHint(QObject* receiver, QEvent* event) {
  if (hintHidePause_ < 0) return false;
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (!widget) return false;
  for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (w->toolTip().isEmpty()) continue;
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), w->toolTip(), widget, {}, hintHidePause_);
    return true;
  }
  return false;
}

}  // namespace platform
