/*
 * Implements the read-then-create step for a user's profile: ensure looks the document up by the
 * user's uid in the users collection and writes newProfile only when the read finds nothing.
 */
#include "main/UserProfileDocument.h"

#include <qcoro/qcorofuture.h>

#include "platform/Value.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"

namespace corvane::app {

QVariantMap UserProfileDocument::newProfile(const QString& email, const QString& fullName) {
  return QVariantMap{{QStringLiteral("email"), email},
                     {QStringLiteral("fullName"), fullName},
                     {QStringLiteral("createdAt"), platform::serverTimestamp()}};
}

QCoro::Task<UserProfileDocument::Ensured> UserProfileDocument::ensure(
    const platform::AuthUser& user, const QString& fullName) {
  const platform::DocumentReference document =
      services().database->collection(collections::kUsers).doc(user.uid);
  const platform::DocumentSnapshot existing = co_await document.get();
  if (existing.exists) co_return Ensured{existing.data, false};
  const QVariantMap profile = newProfile(user.email, fullName);
  // Replace writes the map as the whole document; the answer is that same map, so its createdAt is
  // still the marker.
  co_await document.set(profile, platform::SetMode::Replace);
  co_return Ensured{profile, true};
}

}  // namespace corvane::app
