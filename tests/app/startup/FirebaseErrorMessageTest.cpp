/*
 * Checks how mapFirebaseErrorToMessage turns a CloudError into the French sentence shown to the
 * user. Each code in a fixed table maps to its own fixed sentence. Any other code falls back to
 * the error's own message, or to a fixed sentence when the error carries none.
 */
#include <gtest/gtest.h>

#include "main/FirebaseErrorMessage.h"

namespace corvane::app {
namespace {

using platform::CloudError;

TEST(FirebaseErrorMessageTest, EveryKnownCodeHasItsSentenceWhateverTheMessage) {
  const std::pair<const char*, const char*> table[] = {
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
  };
  // Each code is tried with and without a message from the service, so a known code's sentence
  // must not depend on that message.
  for (const auto& [code, sentence] : table) {
    const QString expected = QString::fromUtf8(sentence);
    EXPECT_EQ(mapFirebaseErrorToMessage(CloudError(code, "the service's own words")), expected)
        << code;
    EXPECT_EQ(mapFirebaseErrorToMessage(CloudError(code)), expected) << code;
  }
}

TEST(FirebaseErrorMessageTest, OtherCodesShowTheErrorsOwnMessageOrAFixedSentence) {
  EXPECT_EQ(mapFirebaseErrorToMessage(CloudError("data-loss", "Données perdues.")),
            QString::fromUtf8("Données perdues."));
  // A code outside the table with no message of its own gets the generic unknown-error sentence
  // instead of an empty string.
  EXPECT_EQ(mapFirebaseErrorToMessage(CloudError("data-loss")),
            QString::fromUtf8("Erreur Firebase inconnue."));
  // Codes are compared exactly.
  EXPECT_EQ(mapFirebaseErrorToMessage(CloudError("Not-Found", "x")), QStringLiteral("x"));
}

}  // namespace
}  // namespace corvane::app
