/*
 * Builds the "unavailable" errors of a client that gets no answer from the service, and tells a
 * missing answer from a refusal by the error's code alone.
 */
#include "cache/OfflineErrors.h"

namespace corvane::platform::cloud::cache {

bool isNoAnswer(const CloudError& error) {
  // A timeout counts as no answer just as "unavailable" does; every other code is a refusal.
  return error.code() == QLatin1String(codes::kUnavailable) ||
         error.code() == QLatin1String(codes::kDeadlineExceeded);
}

CloudError offlineWrite() {
  return CloudError(codes::kUnavailable,
                    QStringLiteral("Hors connexion : le service est injoignable, la modification "
                                   "n'a pas été enregistrée. Réessayez une fois la connexion "
                                   "rétablie."));
}

CloudError notReceivedYet() {
  return CloudError(codes::kUnavailable,
                    QStringLiteral("Hors connexion : ce document n'a pas encore été reçu du "
                                   "service."));
}

}  // namespace corvane::platform::cloud::cache
