/*
 * Turns an exception into its text. A cloud error uses its own toString(), and Qt's wrapper around
 * failed pool work is unwrapped by rethrowing its stored exception. Anything else gives what().
 */
#include "records/ErrorText.h"

#include <QUnhandledException>

#include "platform/CloudError.h"
#include "records/ConsoleLine.h"

namespace corvane::app {

QString errorText(const std::exception& error) {
  if (const auto* cloud = dynamic_cast<const platform::CloudError*>(&error)) {
    return cloud->toString();
  }
  if (const auto* wrapped = dynamic_cast<const QUnhandledException*>(&error);
      wrapped && wrapped->exception()) {
    try {
      // Rethrowing is the only way to reach the stored exception's type. A non-std exception falls
      // through to the wrapper's own what().
      std::rethrow_exception(wrapped->exception());
    } catch (const std::exception& inner) {
      return errorText(inner);
    } catch (...) {
    }
  }
  return QString::fromUtf8(error.what());
}

void reportUnhandled(const std::exception& error) { ConsoleLine::printUnhandled(errorText(error)); }

}  // namespace corvane::app
