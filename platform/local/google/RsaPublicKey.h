#pragma once
// An RSA public key held by OpenSSL, made from the modulus and exponent a key set publishes.

#include <QByteArray>

#include <memory>
#include <optional>

#include <openssl/types.h>

namespace corvane::platform::local {

class RsaPublicKey {
 public:
  // Nothing when the numbers do not make an RSA key. Both are unsigned big-endian bytes.
  static std::optional<RsaPublicKey> fromComponents(const QByteArray& modulus,
                                                    const QByteArray& exponent);

  // True only when signature is an RSASSA-PKCS1-v1_5 signature with SHA-256 of data.
  bool verifiesSha256(const QByteArray& data, const QByteArray& signature) const;

 private:
  struct FreeKey {
    void operator()(EVP_PKEY* key) const;
  };

  explicit RsaPublicKey(EVP_PKEY* key) : key_(key) {}

  std::unique_ptr<EVP_PKEY, FreeKey> key_;
};

}  // namespace corvane::platform::local
