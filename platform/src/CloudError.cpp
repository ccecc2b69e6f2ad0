/*
 * Stores the UTF-8 of "[code] message" once, when the error is built: code x and message y give
 * "[x] y".
 */
#include "platform/CloudError.h"

namespace corvane::platform {

CloudError::CloudError(QString code, QString message)
    : code_(std::move(code)), message_(std::move(message)), what_(toString().toUtf8()) {}

QString CloudError::toString() const { return QStringLiteral("[%1] %2").arg(code_, message_); }

}  // namespace corvane::platform
