/*
 * Draws a one-off nonce from OpenSSL's generator and encodes it for a URL, returning an empty
 * string when the generator reports failure.
 */
#include "OAuthNonce.h"

#include <QByteArray>

#include <openssl/rand.h>

namespace corvane::platform::local {

QString makeOAuthNonce() {
  constexpr int kNonceBytes = 32;
  QByteArray bytes(kNonceBytes, Qt::Uninitialized);
  // RAND_bytes returns 1 only on success; any other result gives the empty string.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), kNonceBytes) != 1) return {};
  return QString::fromLatin1(
      bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace corvane::platform::local
