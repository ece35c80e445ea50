// A window's control found by its object name, as a screen reader or a
// script finds it: the windows keep their form classes to themselves.
#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

// The child of window named name, of type T. A missing or mistyped control
// stops the test program at once, naming it: every use would fail anyway.
// A dialog that makes its controls only when first needed (makeControls)
// is asked to make them first: a test that looks for one needs it.
template <typename T = QWidget>
T* control(QObject* window, const char* name) {
  if (window && window->metaObject()->indexOfMethod("makeControls()") >= 0)
    QMetaObject::invokeMethod(window, "makeControls", Qt::DirectConnection);
  T* found = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  if (!found) {
    std::fprintf(stderr, "no control %s of that type in %s\n", name,
                 window ? window->objectName().toLatin1().constData() : "(no window)");
    std::abort();
  }
  return found;
}

}  // namespace testing_support

using testing_support::control;
