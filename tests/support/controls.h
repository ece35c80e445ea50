// A window's control found by its object name, as a screen reader or a
// script finds it: the windows keep their form classes to themselves.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

// The child of window named name, of type T. A missing or mistyped control
// stops the test program at once, naming it: every use would fail anyway.
template <typename T = QWidget>
T* control(const QObject* window, const char* name) {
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
