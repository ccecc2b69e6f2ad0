/*
 * Builds RSA public keys through OpenSSL's parameter API and checks signatures with them.
 * fromComponents turns the modulus and exponent bytes into BIGNUMs, pushes both into an OSSL_PARAM
 * list and makes a public EVP_PKEY from it. verifiesSha256 runs a one-shot digest verification
 * with that key. Each OpenSSL object is held by a unique_ptr with its matching free function, so
 * every early return releases what was made so far.
 */
#include "RsaPublicKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

namespace corvane::platform::local {

namespace {

// A stateless deleter that takes the free function as a template argument, so the unique_ptr
// aliases below stay the size of a plain pointer.
template <typename T, void (*Free)(T*)>
struct OpenSslFree {
  void operator()(T* object) const { Free(object); }
};

using BigNumber = std::unique_ptr<BIGNUM, OpenSslFree<BIGNUM, BN_free>>;
using ParamBuilder =
    std::unique_ptr<OSSL_PARAM_BLD, OpenSslFree<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, OpenSslFree<OSSL_PARAM, OSSL_PARAM_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, OpenSslFree<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, OpenSslFree<EVP_MD_CTX, EVP_MD_CTX_free>>;

// BN_bin2bn reads the bytes as an unsigned big-endian number and returns null when allocation
// fails; the size is narrowed to int for its signature.
BigNumber toBigNumber(const QByteArray& bytes) {
  return BigNumber(BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<int>(bytes.size()), nullptr));
}

}  // namespace

void RsaPublicKey::FreeKey::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

std::optional<RsaPublicKey> RsaPublicKey::fromComponents(const QByteArray& modulus,
                                                         const QByteArray& exponent) {
  // Empty input is rejected before any OpenSSL call.
  if (modulus.isEmpty() || exponent.isEmpty()) return std::nullopt;
  const BigNumber n = toBigNumber(modulus);
  const BigNumber e = toBigNumber(exponent);
  const ParamBuilder builder(OSSL_PARAM_BLD_new());
  if (!n || !e || !builder ||
      !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) ||
      !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()))
    return std::nullopt;
  const Params params(OSSL_PARAM_BLD_to_param(builder.get()));
  const KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  // The context names the RSA algorithm from the default library context; fromdata_init must
  // succeed before any key can be made from the parameters.
  if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1) return std::nullopt;

  EVP_PKEY* key = nullptr;
  // EVP_PKEY_PUBLIC_KEY asks only for n and e. On success the new key is handed to the
  // RsaPublicKey, which frees it.
  if (EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
    return std::nullopt;
  return RsaPublicKey(key);
}

bool RsaPublicKey::verifiesSha256(const QByteArray& data, const QByteArray& signature) const {
  const DigestContext context(EVP_MD_CTX_new());
  // No padding is set, so RSA keys use OpenSSL's default, PKCS#1 v1.5, as the header describes.
  if (!context ||
      EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get()) != 1)
    return false;
  // Only 1 means verified; both a mismatch (0) and an error (negative) give false.
  return EVP_DigestVerify(context.get(),
                          reinterpret_cast<const unsigned char*>(signature.constData()),
                          static_cast<size_t>(signature.size()),
                          reinterpret_cast<const unsigned char*>(data.constData()),
                          static_cast<size_t>(data.size())) == 1;
}

}  // namespace corvane::platform::local
