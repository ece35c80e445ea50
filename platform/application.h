// The application object: catches what an event handler throws and shows it
// in the standard error box, so the program goes on; and keeps tooltips up
// for the hint hide pause.
#pragma once

#include <QApplication>

namespace platform {

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // How long a tooltip stays up, in milliseconds; -1 leaves it to Qt.
  void setHintHidePause(int ms) { hintHidePause_ = ms; }
  int hintHidePause() const { return hintHidePause_; }

 private:
  bool showHint(QObject* receiver, QEvent* event);

  int hintHidePause_ = -1;
};

}  // namespace platform
