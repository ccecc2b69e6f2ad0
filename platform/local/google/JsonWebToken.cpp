/*
 * Splits compact token text at its dots, decodes each part from base64url, and parses the header
 * and the claims as JSON objects. Any failure yields no token, and no signature or claim is
 * checked.
 */
#include "JsonWebToken.h"

#include <QJsonDocument>
#include <QList>

namespace corvane::platform::local {

namespace {

bool isBase64UrlText(QByteArrayView part) {
  for (char c : part) {
    const bool letterOrDigit =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    // Only the base64url alphabet passes, with no '=' padding, so standard base64 text is refused.
    if (!letterOrDigit && c != '-' && c != '_') return false;
  }
  return true;
}

std::optional<QByteArray> decodeBase64Url(const QByteArray& part) {
  if (!isBase64UrlText(part)) return std::nullopt;
  auto decoded = QByteArray::fromBase64Encoding(
      part, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return decoded.decoded;
}

std::optional<QJsonObject> decodeJsonObject(const QByteArray& part) {
  const auto bytes = decodeBase64Url(part);
  // A part that decodes to no bytes yields no object, just as bad base64 or JSON that is not an
  // object does.
  if (!bytes || bytes->isEmpty()) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return document.object();
}

}  // namespace

std::optional<JsonWebToken> JsonWebToken::parse(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  // Refuses text with a character outside Latin-1: toLatin1 replaces such a character, so the
  // round trip no longer matches the input.
  if (QString::fromLatin1(bytes) != text) return std::nullopt;
  const QList<QByteArray> parts = bytes.split('.');
  // "a.b" and "a.b.c.d" fail; "a.b." passes with an empty third part, which decodes to an empty
  // signature.
  if (parts.size() != 3) return std::nullopt;

  const auto header = decodeJsonObject(parts[0]);
  const auto claims = decodeJsonObject(parts[1]);
  const auto signature = decodeBase64Url(parts[2]);
  if (!header || !claims || !signature) return std::nullopt;

  JsonWebToken token;
  token.header_ = *header;
  token.claims_ = *claims;
  // Kept as the encoded bytes rather than re-encoded JSON, because the signature is checked over
  // exactly those bytes.
  token.signingInput_ = parts[0] + '.' + parts[1];
  token.signature_ = *signature;
  return token;
}

}  // namespace corvane::platform::local
