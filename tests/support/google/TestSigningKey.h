#pragma once
// An RSA key pair made for one test run, and the tokens a provider would sign with it.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <memory>

#include <openssl/types.h>

namespace corvane::platform::local::testing {

class TestSigningKey {
 public:
  explicit TestSigningKey(QString keyId);

  const QString& keyId() const { return keyId_; }
  // The public half as a JSON Web Key, as the provider publishes it.
  QJsonObject publicJwk() const;
  QByteArray signRs256(const QByteArray& data) const;
  // An RS256 token whose header names this key.
  QString idToken(const QJsonObject& claims) const;
  // The same, with another key's id in its header: what a forger would send.
  QString idTokenNamingKey(const QString& keyId, const QJsonObject& claims) const;

  static QByteArray base64Url(const QByteArray& bytes);
  static QByteArray encodedPart(const QJsonObject& object);
  static QString assemble(const QJsonObject& header, const QJsonObject& claims,
                          const QByteArray& signature);

 private:
  struct FreeKey {
    void operator()(EVP_PKEY* key) const;
  };

  QString keyId_;
  std::unique_ptr<EVP_PKEY, FreeKey> key_;
};

}  // namespace corvane::platform::local::testing
