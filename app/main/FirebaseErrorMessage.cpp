/*
 * Turns a cloud error into a French sentence. Its code is looked up in a fixed table of eleven
 * known codes. An unknown code falls back to the error's own message, or to a generic sentence
 * when that message is empty.
 */
#include "main/FirebaseErrorMessage.h"

#include <array>
#include <utility>

namespace corvane::app {

QString mapFirebaseErrorToMessage(const platform::CloudError& error) {
  static const std::array<std::pair<const char*, const char*>, 11> kMessages{{
      {"permission-denied",
       "Accès Firestore refusé (permission-denied). Vérifiez les règles de sécurité et que les "
       "documents appartiennent bien à l'utilisateur connecté."},
      {"unauthenticated", "Session expirée. Veuillez vous reconnecter ."},
      {"not-found", "Document introuvable."},
      {"unavailable", "Service Firestore indisponible. Réessayez plus tard."},
      {"already-exists", "Le document existe déjà."},
      {"failed-precondition", "Précondition échouée pour l'opération Firestore."},
      {"cancelled", "Requête Firestore annulée."},
      {"deadline-exceeded", "Temps dépassé lors de la requête Firestore."},
      {"aborted", "Requête Firestore interrompue."},
      {"internal", "Erreur interne Firestore."},
      {"resource-exhausted", "Quota Firestore dépassé."},
  }};
  // A linear scan in table order; the first code equal to the error's code wins, e.g. "not-found"
  // gives "Document introuvable.".
  for (const auto& [code, message] : kMessages) {
    if (error.code() == QLatin1String(code)) return QString::fromUtf8(message);
  }
  return error.message().isEmpty() ? QStringLiteral("Erreur Firebase inconnue.") : error.message();
}

}  // namespace corvane::app
