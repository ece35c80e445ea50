// Errors meant for the user: what a handler throws, how the program runs a
// handler so that such an error ends in the standard error box, and the
// full-stop rule of that box's text.
#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// An error meant for the user. It travels up out of an event handler and is
// shown by the application in the standard error box; the program goes on.
class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message);
  QString message() const { return message_; }

 private:
  QString message_;
};

// A full stop is added when the message's last character sorts after '.',
// as a letter does; "Range check error" becomes "Range check error.".
QString withFullStop(const QString& message);

// Shows what a handler threw in the standard error box of the services in
// use: an Error's message, or the text of any other exception.
void reportError(const std::exception& e);

// Runs an event handler the way the application object does: an error that
// escapes it is shown in the standard error box and the program goes on.
template <typename Handler>
void runHandler(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    reportError(e);
  }
}

}  // namespace platform
