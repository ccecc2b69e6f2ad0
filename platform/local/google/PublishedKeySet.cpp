/*
 * Keeps an identity provider's key set as a map from key id to RSA key and hands keys out through
 * callbacks. withKey answers from the map, or queues its callback, and only the first in the queue
 * starts a fetch. When the reply lands, takeReply replaces the map if the set parses, and
 * answerWaiting then looks up each queued id. lastFetched_ is set only on a stored set, so a
 * failed fetch never delays the next one, while a successful one throttles refetching for unknown
 * ids.
 */
#include "PublishedKeySet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace corvane::platform::local {

namespace {

// Example: with a set stored 59 seconds ago, an unknown id gets null at once; at 60 seconds, the
// set is fetched again.
constexpr qint64 kRefetchAfterSeconds = 60;

// A sign-in waits on this fetch; a provider that does not answer must not hang it.
constexpr int kFetchTimeoutMs = 15000;

QString unreachableKeysMessage() {
  return QStringLiteral(
      "Impossible de vérifier le jeton Google : les clés de signature sont inaccessibles.");
}

// Decoding is strict base64url: any invalid character gives nothing, and the key is then skipped.
std::optional<QByteArray> decodeNumber(const QJsonValue& value) {
  auto decoded = QByteArray::fromBase64Encoding(
      value.toString().toLatin1(),
      QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return decoded.decoded;
}

// Only RSA signing keys meant for RS256 can check an ID token; the others are skipped.
bool isRs256SigningKey(const QJsonObject& key) {
  // use and alg are optional. When present, they must be "sig" and "RS256", so a key marked RS512
  // is skipped, while one with no alg is kept.
  return key.value("kty").toString() == QLatin1String("RSA") &&
         !key.value("kid").toString().isEmpty() &&
         (!key.contains("use") || key.value("use").toString() == QLatin1String("sig")) &&
         (!key.contains("alg") || key.value("alg").toString() == QLatin1String("RS256"));
}

}  // namespace

PublishedKeySet::PublishedKeySet(QUrl url, std::function<QDateTime()> clock)
    : url_(std::move(url)), clock_(std::move(clock)) {}

// Waiting callbacks get null and the failure sentence, so none is left unanswered.
PublishedKeySet::~PublishedKeySet() { answerWaiting(unreachableKeysMessage()); }

void PublishedKeySet::withKey(const QString& keyId, KeyReady whenReady) {
  if (const RsaPublicKey* key = find(keyId)) {
    whenReady(key, {});
    return;
  }
  // A null lastFetched_ means no set has been stored yet, so the throttle never applies before the
  // first success.
  if (!lastFetched_.isNull() && lastFetched_.secsTo(clock_()) < kRefetchAfterSeconds) {
    whenReady(nullptr, {});
    return;
  }
  // Callers that arrive while a fetch is running only join the queue; that fetch answers them all.
  waiting_.emplace_back(keyId, std::move(whenReady));
  if (waiting_.size() == 1) fetch();
}

void PublishedKeySet::fetch() {
  QNetworkRequest request(url_);
  request.setTransferTimeout(kFetchTimeoutMs);
  QNetworkReply* reply = network_.get(request);
  // network_ is the context, so the connection dies with it, and takeReply never runs on a
  // destroyed set.
  QObject::connect(reply, &QNetworkReply::finished, &network_, [this, reply] { takeReply(reply); });
}

void PublishedKeySet::takeReply(QNetworkReply* reply) {
  reply->deleteLater();
  // The && means the body is read and parsed only when there was no network error.
  const bool stored = reply->error() == QNetworkReply::NoError && storeKeys(reply->readAll());
  if (stored) lastFetched_ = clock_();
  answerWaiting(stored ? QString() : unreachableKeysMessage());
}

// A set that does not parse leaves the keys already known in place.
bool PublishedKeySet::storeKeys(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  // A parse failure, a document that is not an object or a missing keys array leaves the old map.
  // An array with no usable key still succeeds and stores an empty map.
  if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
  const QJsonValue list = document.object().value("keys");
  if (!list.isArray()) return false;

  std::map<QString, RsaPublicKey> keys;
  for (const QJsonValue& entry : list.toArray()) {
    const QJsonObject key = entry.toObject();
    if (!isRs256SigningKey(key)) continue;
    const auto modulus = decodeNumber(key.value("n"));
    const auto exponent = decodeNumber(key.value("e"));
    if (!modulus || !exponent) continue;
    // A key whose numbers make no RSA key is skipped; when two entries share an id, the last one
    // wins.
    if (auto rsa = RsaPublicKey::fromComponents(*modulus, *exponent))
      keys.insert_or_assign(key.value("kid").toString(), std::move(*rsa));
  }
  keys_ = std::move(keys);
  return true;
}

void PublishedKeySet::answerWaiting(const QString& failure) {
  // A call may start the next verification, so the list is swapped out first.
  auto waiting = std::exchange(waiting_, {});
  // On failure every waiter gets null with the sentence; on success each waiter gets its id's key,
  // or null with no failure.
  for (auto& [keyId, whenReady] : waiting)
    whenReady(failure.isEmpty() ? find(keyId) : nullptr, failure);
}

const RsaPublicKey* PublishedKeySet::find(const QString& keyId) const {
  const auto it = keys_.find(keyId);
  // The pointer stays valid only until the next stored set replaces the map.
  return it == keys_.end() ? nullptr : &it->second;
}

}  // namespace corvane::platform::local
