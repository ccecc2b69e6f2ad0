/*
 * Exercises SyndicSettings::read, which loads a user's profile document and answers the syndic
 * name, address and city. Missing or null values fall back to "Syndic", a null address and
 * "Tanger", while an empty string that was stored is kept. The fixture signs in a new account and
 * writes profiles with unrestricted access and SetMode::Replace. Reading another user's profile,
 * or an empty id, still answers the defaults, but also gives a failure text that is printed to
 * stdout after "Error loading syndic settings: ". A permission failure begins with its bracketed
 * code.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "QtPrinters.h"
#include "TestBackend.h"
#include "records/RecordNames.h"
#include "records/SyndicSettings.h"
#include "services/AppServices.h"

namespace corvane::app {
namespace {

using test::await;

QVariantMap details(const QVariant& name, const QVariant& address, const QVariant& city) {
  return {{keys::kSyndicName, name}, {keys::kSyndicAddress, address}, {keys::kSyndicCity, city}};
}

class SyndicSettingsTest : public testing::Test {
 protected:
  test::TestBackend backend;
  platform::AuthUser user;

  // Signing in happens in the constructor so every test has an account. Reading any other uid is
  // then refused.
  SyndicSettingsTest() {
    user = backend.signInNewAccount(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
  }

  // Replace makes the stored profile hold exactly the given keys, so the cases control which
  // details exist.
  void storeProfile(const QVariantMap& profile) {
    await(backend.unrestricted().set(collections::kUsers, user.uid, profile,
                                     platform::SetMode::Replace));
  }

  // QCoro::waitFor runs the event loop until the coroutine completes and returns its result.
  SyndicSettings::Read read(const QString& userId) {
    return QCoro::waitFor(SyndicSettings::read(services().database, userId));
  }
};

struct ProfileCase {
  const char* name;
  QVariantMap profile;
  QVariantMap expected;
};

void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

class SyndicSettingsProfileTest : public SyndicSettingsTest,
                                  public testing::WithParamInterface<ProfileCase> {};

TEST_P(SyndicSettingsProfileTest, AnswersTheStoredDetailsOrTheirDefaults) {
  storeProfile(GetParam().profile);
  const SyndicSettings::Read answer = read(user.uid);
  EXPECT_EQ(answer.settings, GetParam().expected);
  EXPECT_FALSE(answer.failure.has_value());
}

// "EmptyCityStaysEmpty" shows that only absent or null details take defaults. The default address
// is a null QString, not "".
INSTANTIATE_TEST_SUITE_P(
    Cases, SyndicSettingsProfileTest,
    testing::Values(
        ProfileCase{
            "NoDetails", {{"email", "syndic@exemple.fr"}}, details("Syndic", QString(), "Tanger")},
        ProfileCase{"AllStored", details("Résidence Atlas", "3 rue des Pins", "Rabat"),
                    details("Résidence Atlas", "3 rue des Pins", "Rabat")},
        ProfileCase{"EmptyCityStaysEmpty", details("A", "B", ""), details("A", "B", QString(""))},
        ProfileCase{"NullsTakeTheDefaults", details(QVariant(), QVariant(), QVariant()),
                    details("Syndic", QString(), "Tanger")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyndicSettingsTest, AMissingProfileGivesTheDefaultsWithoutAFailure) {
  const SyndicSettings::Read answer = read(user.uid);
  EXPECT_EQ(answer.settings, details("Syndic", QString(), "Tanger"));
  EXPECT_FALSE(answer.failure.has_value());
}

TEST_F(SyndicSettingsTest, AFailedReadPrintsItsLineAndAnswersTheDefaults) {
  // An empty user id fails just as a foreign one does, and both answer the defaults.
  for (const QString& userId : {QStringLiteral("someone-else"), QString()}) {
    testing::internal::CaptureStdout();
    const SyndicSettings::Read answer = read(userId);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(answer.settings, details("Syndic", QString(), "Tanger"));
    ASSERT_TRUE(answer.failure.has_value()) << userId.toStdString();
    EXPECT_NE(console.find("Error loading syndic settings: " + answer.failure->toStdString()),
              std::string::npos)
        << console;
  }
}

TEST_F(SyndicSettingsTest, APermissionFailureNamesItsCode) {
  testing::internal::CaptureStdout();
  const SyndicSettings::Read answer = read(QStringLiteral("someone-else"));
  // The captured text is discarded, but the call still ends the capture begun above.
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(answer.failure.has_value());
  EXPECT_TRUE(answer.failure->startsWith(QStringLiteral("[permission-denied]")))
      << answer.failure->toStdString();
}

}  // namespace
}  // namespace corvane::app
