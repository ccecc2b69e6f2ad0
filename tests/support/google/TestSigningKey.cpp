/*
 * Holds a 2048-bit RSA key that OpenSSL makes at construction. It publishes the key's public half
 * as a JWK and signs compact JWTs with it. idTokenNamingKey encodes the header and the claims as
 * base64url compact JSON and signs the dot-joined pair with RS256. assemble then joins the three
 * parts.
 */
#include "TestSigningKey.h"

#include <QJsonDocument>

#include <stdexcept>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace corvane::platform::local::testing {

namespace {

// Copies the modulus or the exponent out as unsigned big-endian bytes, the form that a JWK's n and
// e take before base64url. The BIGNUM that OpenSSL allocates is freed here.
QByteArray bigNumberParam(EVP_PKEY* key, const char* name) {
  BIGNUM* number = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &number) != 1) throw std::runtime_error("no RSA param");
  QByteArray bytes(BN_num_bytes(number), Qt::Uninitialized);
  BN_bn2bin(number, reinterpret_cast<unsigned char*>(bytes.data()));
  BN_free(number);
  return bytes;
}

}  // namespace

void TestSigningKey::FreeKey::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

// EVP_RSA_gen answers null when generation fails, which turns into an exception so that no key
// object is left without a key.
TestSigningKey::TestSigningKey(QString keyId) : keyId_(std::move(keyId)), key_(EVP_RSA_gen(2048)) {
  if (!key_) throw std::runtime_error("RSA key generation failed");
}

QJsonObject TestSigningKey::publicJwk() const {
  return QJsonObject{
      {"kty", "RSA"},
      {"kid", keyId_},
      {"use", "sig"},
      {"alg", "RS256"},
      {"n", QString::fromLatin1(base64Url(bigNumberParam(key_.get(), OSSL_PKEY_PARAM_RSA_N)))},
      {"e", QString::fromLatin1(base64Url(bigNumberParam(key_.get(), OSSL_PKEY_PARAM_RSA_E)))}};
}

QByteArray TestSigningKey::signRs256(const QByteArray& data) const {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  size_t length = 0;
  QByteArray signature;
  // The first EVP_DigestSign call has no buffer and only asks for the signature's length; the
  // second one writes the signature. If the setup or the length query fails, the signature comes
  // back empty.
  if (EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key_.get()) == 1 &&
      EVP_DigestSign(context, nullptr, &length,
                     reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<size_t>(data.size())) == 1) {
    signature.resize(static_cast<qsizetype>(length));
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(data.constData()),
                   static_cast<size_t>(data.size()));
  }
  EVP_MD_CTX_free(context);
  return signature;
}

QString TestSigningKey::idToken(const QJsonObject& claims) const {
  return idTokenNamingKey(keyId_, claims);
}

QString TestSigningKey::idTokenNamingKey(const QString& keyId, const QJsonObject& claims) const {
  // The signature covers the encoded header and claims exactly as assemble writes them again,
  // since compact JSON of the same objects encodes the same way.
  const QJsonObject header{{"alg", "RS256"}, {"kid", keyId}, {"typ", "JWT"}};
  return assemble(header, claims, signRs256(encodedPart(header) + '.' + encodedPart(claims)));
}

// Base64url without "=" padding, the form that JWT parts and JWK numbers use.
QByteArray TestSigningKey::base64Url(const QByteArray& bytes) {
  return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray TestSigningKey::encodedPart(const QJsonObject& object) {
  return base64Url(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString TestSigningKey::assemble(const QJsonObject& header, const QJsonObject& claims,
                                 const QByteArray& signature) {
  return QString::fromLatin1(encodedPart(header) + '.' + encodedPart(claims) + '.' +
                             base64Url(signature));
}

}  // namespace corvane::platform::local::testing
