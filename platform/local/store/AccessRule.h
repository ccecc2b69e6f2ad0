#pragma once
// Who may read and write what, for one operation of a store opened with an identity.
// A signed-in user reaches only documents whose `userId` is theirs, their own document of
// `users` and of `accounting` (id == user id), and reads `app_config`. Thread-safe (immutable).

#include <QString>
#include <QVariantMap>

#include <optional>

#include "platform/DocumentDatabase.h"

namespace corvane::platform::local {

class AccessRule {
 public:
  // Allows everything: for trusted tools and test seeding.
  static AccessRule unrestricted();
  // The rule for this user; an empty id means nobody is signed in and allows nothing.
  static AccessRule forUser(const QString& userId);

  // Each throws CloudError("permission-denied") when the operation is not allowed.
  void checkRead(const QString& collection, const QString& id,
                 const std::optional<QVariantMap>& stored) const;
  // `before` is the stored document if any, `after` the document once written (none: deleted).
  void checkWrite(const QString& collection, const QString& id,
                  const std::optional<QVariantMap>& before,
                  const std::optional<QVariantMap>& after) const;
  void checkQuery(const Query& query) const;

 private:
  AccessRule(bool restricted, QString userId);

  bool isOwnProfile(const QString& collection, const QString& id) const;
  bool ownsDocument(const std::optional<QVariantMap>& document) const;
  [[noreturn]] void deny() const;

  bool restricted_;
  QString userId_;
};

}  // namespace corvane::platform::local
