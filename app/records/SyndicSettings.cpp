/*
 * Turns the user's profile document into the three managing-agent details the record screens use.
 * read() fetches the profile, and fromProfile() keeps only the keys listed by defaults(), filling
 * each absent or null one from there. Any failure, an empty user id included, is caught, printed
 * and answered with the plain defaults.
 */
#include "records/SyndicSettings.h"

#include <qcoro/qcorofuture.h>

#include "records/ConsoleLine.h"
#include "records/ErrorText.h"
#include "records/RecordNames.h"

namespace corvane::app {

namespace {

// An absent key gives an invalid QVariant and a stored null gives a null one, and both count as
// missing.
QVariant storedOr(const QVariantMap& data, const QString& key, const QString& fallback) {
  const QVariant stored = data.value(key);
  if (!stored.isValid() || stored.isNull()) return fallback;
  return stored;
}

}  // namespace

QVariantMap SyndicSettings::defaults() {
  return {{keys::kSyndicName, QStringLiteral("Syndic")},
          {keys::kSyndicAddress, QString()},
          {keys::kSyndicCity, QStringLiteral("Tanger")}};
}

QVariantMap SyndicSettings::fromProfile(const platform::DocumentSnapshot& profile) {
  if (!profile.exists) return defaults();
  const QVariantMap fallback = defaults();
  QVariantMap settings;
  // Only the keys of defaults() are copied, so other profile fields never reach the settings; a
  // profile with syndicName "A" and no syndicCity gives "A", the default address and "Tanger".
  for (auto key = fallback.cbegin(); key != fallback.cend(); ++key) {
    settings.insert(key.key(), storedOr(profile.data, key.key(), key.value().toString()));
  }
  return settings;
}

QCoro::Task<SyndicSettings::Read> SyndicSettings::read(
    std::shared_ptr<platform::DocumentDatabase> database, QString userId) {
  QString failure;
  try {
    // An empty id is turned into an error so that it takes the same printing and fallback path as
    // a failed read.
    if (userId.isEmpty()) {
      throw platform::CloudError(QString::fromLatin1(platform::codes::kInvalidArgument),
                                 QStringLiteral("no signed-in user"));
    }
    const platform::DocumentSnapshot profile =
        co_await database->collection(collections::kUsers).doc(userId).get();
    co_return Read{fromProfile(profile), std::nullopt};
  } catch (const std::exception& error) {
    failure = errorText(error);
  }
  // Reached only after a caught error, since the success path returns from inside the try.
  ConsoleLine::print(QStringLiteral("Error loading syndic settings: ") + failure);
  co_return Read{defaults(), failure};
}

}  // namespace corvane::app
