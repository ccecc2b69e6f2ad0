#pragma once
// The identity provider's published signing keys (a JSON Web Key Set), fetched when needed and
// kept for the session.

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "RsaPublicKey.h"

class QNetworkReply;

namespace corvane::platform::local {

class PublishedKeySet {
 public:
  // key: the RSA key published under the id, or null when the set does not hold it.
  // failure: a French sentence when the set could not be fetched, else empty.
  using KeyReady = std::function<void(const RsaPublicKey* key, const QString& failure)>;

  PublishedKeySet(QUrl url, std::function<QDateTime()> clock);
  // Calls still waiting get a failure.
  ~PublishedKeySet();

  PublishedKeySet(const PublishedKeySet&) = delete;
  PublishedKeySet& operator=(const PublishedKeySet&) = delete;

  // Calls whenReady at once when keyId is known; otherwise fetches the set once (one fetch
  // serves every call waiting meanwhile) and then calls it. A set fetched less than a minute ago
  // is not fetched again: tokens naming made-up keys must not make us hammer the provider. Call
  // on the thread that made the set.
  void withKey(const QString& keyId, KeyReady whenReady);

 private:
  void fetch();
  void takeReply(QNetworkReply* reply);
  bool storeKeys(const QByteArray& json);
  void answerWaiting(const QString& failure);
  const RsaPublicKey* find(const QString& keyId) const;

  QUrl url_;
  std::function<QDateTime()> clock_;
  QDateTime lastFetched_;  // of the last set stored; null before the first
  QNetworkAccessManager network_;
  std::map<QString, RsaPublicKey> keys_;
  std::vector<std::pair<QString, KeyReady>> waiting_;
};

}  // namespace corvane::platform::local
