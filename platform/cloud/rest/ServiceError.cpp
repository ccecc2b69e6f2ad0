/*
 * Turns an error reply into a CloudError. A status name in the body's error object is lowered,
 * with underscores made dashes ("RESOURCE_EXHAUSTED" gives "resource-exhausted"). Without one, the
 * HTTP status picks the code. The message is the error object's trimmed message, empty when
 * absent.
 */
#include "rest/ServiceError.h"

#include <QJsonObject>

namespace corvane::platform::cloud {

namespace {

QString codeForHttpStatus(int status) {
  switch (status) {
    case 400:
      return QString::fromLatin1(codes::kInvalidArgument);
    case 401:
      return QString::fromLatin1(codes::kUnauthenticated);
    case 403:
      return QString::fromLatin1(codes::kPermissionDenied);
    case 404:
      return QString::fromLatin1(codes::kNotFound);
    case 409:
      return QString::fromLatin1(codes::kAborted);
    case 429:
      return QString::fromLatin1(codes::kResourceExhausted);
    case 503:
      return QString::fromLatin1(codes::kUnavailable);
    case 504:
      return QString::fromLatin1(codes::kDeadlineExceeded);
    // Any other status, such as 500 or 502, becomes "internal".
    default:
      return QString::fromLatin1(codes::kInternal);
  }
}

}  // namespace

CloudError serviceError(const RestReply& reply) {
  // A body that is not a JSON object yields empty objects, so the HTTP status decides.
  const QJsonObject error = reply.object().value(QLatin1String("error")).toObject();
  const QString status = error.value(QLatin1String("status")).toString();
  const QString code = status.isEmpty()
                           ? codeForHttpStatus(reply.status)
                           : status.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
  return CloudError(code, error.value(QLatin1String("message")).toString().trimmed());
}

}  // namespace corvane::platform::cloud
