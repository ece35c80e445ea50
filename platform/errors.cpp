#include "errors.h"

#include "platform.h"

namespace platform {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QString withFullStop(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar(u'.')) return message + u'.';
  return message;
}

void reportError(const std::exception& e) {
  if (const auto* error = dynamic_cast<const Error*>(&e))
    services().showException(error->message());
  else
    services().showException(QString::fromLocal8Bit(e.what()));
}

}  // namespace platform
