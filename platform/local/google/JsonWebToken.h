#pragma once
// A JSON Web Token split into its parts; nothing about it is trusted until checked.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvane::platform::local {

class JsonWebToken {
 public:
  // Nothing unless the text is three base64url parts (no padding) of which the first two are
  // JSON objects. The signature part may be empty, as in an unsigned token.
  static std::optional<JsonWebToken> parse(const QString& text);

  const QJsonObject& header() const { return header_; }
  const QJsonObject& claims() const { return claims_; }
  // The encoded header and payload as sent, joined by a dot: what the signature covers.
  const QByteArray& signingInput() const { return signingInput_; }
  const QByteArray& signature() const { return signature_; }

 private:
  QJsonObject header_;
  QJsonObject claims_;
  QByteArray signingInput_;
  QByteArray signature_;
};

}  // namespace corvane::platform::local
