/*
 * Checks each read, write and query against one rule, which is either unrestricted or bound to a
 * user id. A restricted rule with an empty id refuses everything. In users and accounting, only
 * the document whose id equals the user id is reachable. app_config may be read but never written.
 * Any other collection needs a userId text equal to the user id, and a query there must filter on
 * it. Every refusal goes through deny(), which throws.
 */
#include "AccessRule.h"

namespace corvane::platform::local {

namespace {

const QString kUsers = QStringLiteral("users");
const QString kAccounting = QStringLiteral("accounting");
const QString kAppConfig = QStringLiteral("app_config");
const QString kUserIdKey = QStringLiteral("userId");

// Only a QString counts, so an owner stored as a number never matches, even when it prints the
// same.
bool isText(const QVariant& value) { return value.metaType().id() == QMetaType::QString; }

}  // namespace

AccessRule::AccessRule(bool restricted, QString userId)
    : restricted_(restricted), userId_(std::move(userId)) {}

AccessRule AccessRule::unrestricted() { return AccessRule(false, {}); }

AccessRule AccessRule::forUser(const QString& userId) { return AccessRule(true, userId); }

void AccessRule::checkRead(const QString& collection, const QString& id,
                           const std::optional<QVariantMap>& stored) const {
  if (!restricted_) return;
  if (userId_.isEmpty()) deny();
  if (collection == kUsers || collection == kAccounting) {
    if (!isOwnProfile(collection, id)) deny();
    return;
  }
  if (collection == kAppConfig) return;
  // A missing document fails here, because ownsDocument is false when there is none.
  if (!ownsDocument(stored)) deny();
}

void AccessRule::checkWrite(const QString& collection, const QString& id,
                            const std::optional<QVariantMap>& before,
                            const std::optional<QVariantMap>& after) const {
  if (!restricted_) return;
  if (userId_.isEmpty() || collection == kAppConfig) deny();
  if (collection == kUsers || collection == kAccounting) {
    if (!isOwnProfile(collection, id)) deny();
    return;
  }
  // A create checks only `after` and a delete only `before`. An update checks both, so a document
  // can neither be taken over nor handed to someone else.
  if (before && !ownsDocument(before)) deny();
  if (after && !ownsDocument(after)) deny();
}

void AccessRule::checkQuery(const Query& query) const {
  if (!restricted_) return;
  if (userId_.isEmpty()) deny();
  if (query.collection == kUsers || query.collection == kAccounting) deny();
  if (query.collection == kAppConfig) return;
  // One equality on userId with exactly the user's id is enough. The same id given as a number is
  // refused.
  for (const auto& [key, value] : query.equalities) {
    if (key == kUserIdKey && isText(value) && value.toString() == userId_) return;
  }
  deny();
}

bool AccessRule::isOwnProfile(const QString& collection, const QString& id) const {
  return (collection == kUsers || collection == kAccounting) && id == userId_;
}

bool AccessRule::ownsDocument(const std::optional<QVariantMap>& document) const {
  if (!document) return false;
  const QVariant owner = document->value(kUserIdKey);
  return isText(owner) && owner.toString() == userId_;
}

// The signed-out message is used only for a restricted rule with an empty id.
void AccessRule::deny() const {
  throw CloudError(codes::kPermissionDenied,
                   userId_.isEmpty() && restricted_
                       ? QStringLiteral("Nobody is signed in.")
                       : QStringLiteral("Missing or insufficient permissions."));
}

}  // namespace corvane::platform::local
