/*
 * Checks AccessRule's ownership policy through the codes that errorCode returns, with "none"
 * expected wherever a check must pass. Reads, writes and queries are tried against a rule for
 * alice, a rule for an empty user and an unrestricted rule. In these cases a payments document
 * belongs to whoever its userId field names, a users document belongs to the user its id names,
 * and queries on payments pass only when they filter userId on the signed-in user.
 */
#include "AccessRule.h"

#include <gtest/gtest.h>

#include "StoreTestSupport.h"

namespace corvane::platform::local {
namespace {

using testing::errorCode;

const QString kAlice = QStringLiteral("alice");
const QVariantMap kAlices{{"userId", kAlice}};
const QVariantMap kBobs{{"userId", QStringLiteral("bob")}};

QString readCode(const AccessRule& rule, const QString& collection, const QString& id,
                 const std::optional<QVariantMap>& stored) {
  return errorCode([&] { rule.checkRead(collection, id, stored); });
}

QString writeCode(const AccessRule& rule, const QString& collection, const QString& id,
                  const std::optional<QVariantMap>& before,
                  const std::optional<QVariantMap>& after) {
  return errorCode([&] { rule.checkWrite(collection, id, before, after); });
}

TEST(AccessRuleTest, ReadsOfTheSignedInUser) {
  const AccessRule rule = AccessRule::forUser(kAlice);
  const QString none = QStringLiteral("none");
  const QString denied = codes::kPermissionDenied;
  EXPECT_EQ(readCode(rule, "payments", "p", kAlices), none);
  EXPECT_EQ(readCode(rule, "payments", "p", kBobs), denied);
  // The owner must be the same text; a userId of the number 1 does not match.
  EXPECT_EQ(readCode(rule, "payments", "p", QVariantMap{{"userId", 1}}), denied);
  // A missing payments document is denied, while a missing users document under the reader's own
  // id is allowed.
  EXPECT_EQ(readCode(rule, "payments", "p", std::nullopt), denied);
  EXPECT_EQ(readCode(rule, "users", kAlice, std::nullopt), none);
  EXPECT_EQ(readCode(rule, "users", "bob", kAlices), denied);
  // An accounting document under alice's id is readable even though its userId names bob.
  EXPECT_EQ(readCode(rule, "accounting", kAlice, kBobs), none);
  EXPECT_EQ(readCode(rule, "app_config", "general", QVariantMap{}), none);
}

TEST(AccessRuleTest, WritesNeedOwnershipBeforeAndAfter) {
  const AccessRule rule = AccessRule::forUser(kAlice);
  const QString none = QStringLiteral("none");
  const QString denied = codes::kPermissionDenied;
  // A write passes when every side that exists belongs to alice; with neither side present nothing
  // is checked against an owner.
  EXPECT_EQ(writeCode(rule, "payments", "p", std::nullopt, kAlices), none);
  EXPECT_EQ(writeCode(rule, "payments", "p", kAlices, kAlices), none);
  EXPECT_EQ(writeCode(rule, "payments", "p", kAlices, std::nullopt), none);
  EXPECT_EQ(writeCode(rule, "payments", "p", std::nullopt, std::nullopt), none);
  EXPECT_EQ(writeCode(rule, "payments", "p", kAlices, kBobs), denied);
  EXPECT_EQ(writeCode(rule, "payments", "p", kBobs, kAlices), denied);
  EXPECT_EQ(writeCode(rule, "payments", "p", kBobs, std::nullopt), denied);
  // A new document without a userId field counts as not alice's.
  EXPECT_EQ(writeCode(rule, "payments", "p", std::nullopt, QVariantMap{}), denied);
  EXPECT_EQ(writeCode(rule, "users", kAlice, std::nullopt, QVariantMap{}), none);
  EXPECT_EQ(writeCode(rule, "users", "bob", std::nullopt, kAlices), denied);
  // app_config is readable but not writable by a signed-in user.
  EXPECT_EQ(writeCode(rule, "app_config", "general", std::nullopt, kAlices), denied);
}

TEST(AccessRuleTest, QueriesMustFilterOnTheUser) {
  const AccessRule rule = AccessRule::forUser(kAlice);
  const Query payments{"payments", {}, {}};
  EXPECT_EQ(errorCode([&] { rule.checkQuery(payments.where("userId", kAlice)); }), "none");
  // Other filters may come first; only the presence of the userId filter on the signed-in user
  // matters.
  EXPECT_EQ(
      errorCode([&] { rule.checkQuery(payments.where("year", 2025).where("userId", kAlice)); }),
      "none");
  EXPECT_EQ(errorCode([&] { rule.checkQuery(payments); }), codes::kPermissionDenied);
  EXPECT_EQ(errorCode([&] { rule.checkQuery(payments.where("userId", "bob")); }),
            codes::kPermissionDenied);
  // A filter on another field holding alice's id does not count.
  EXPECT_EQ(errorCode([&] { rule.checkQuery(payments.where("owner", kAlice)); }),
            codes::kPermissionDenied);
  // users cannot be queried even when filtered on the signed-in user.
  EXPECT_EQ(errorCode([&] {
              rule.checkQuery(Query{"users", {}, {}}.where("userId", kAlice));
            }),
            codes::kPermissionDenied);
  EXPECT_EQ(errorCode([&] { rule.checkQuery(Query{"app_config", {}, {}}); }), "none");
}

TEST(AccessRuleTest, NobodySignedInMayDoNothingAndUnrestrictedEverything) {
  // With an empty user everything is denied, even app_config reads, and an empty userId does not
  // match the empty user.
  const AccessRule signedOut = AccessRule::forUser({});
  EXPECT_EQ(readCode(signedOut, "app_config", "general", QVariantMap{}), codes::kPermissionDenied);
  EXPECT_EQ(readCode(signedOut, "users", "", std::nullopt), codes::kPermissionDenied);
  EXPECT_EQ(writeCode(signedOut, "payments", "p", std::nullopt, QVariantMap{{"userId", ""}}),
            codes::kPermissionDenied);
  EXPECT_EQ(errorCode([&] {
              signedOut.checkQuery(Query{"payments", {}, {}}.where("userId", ""));
            }),
            codes::kPermissionDenied);
  // The unrestricted rule passes what alice's rule denies: app_config writes and unfiltered users
  // queries.
  const AccessRule trusted = AccessRule::unrestricted();
  EXPECT_EQ(writeCode(trusted, "app_config", "general", std::nullopt, QVariantMap{}), "none");
  EXPECT_EQ(errorCode([&] { trusted.checkQuery(Query{"users", {}, {}}); }), "none");
}

}  // namespace
}  // namespace corvane::platform::local
