#pragma once

#include <QString>

namespace corvane::platform::local {

// 32 bytes from OpenSSL's cryptographic generator, base64url without padding (43 characters,
// safe in a URL as they stand). Empty only when the generator fails.
QString makeOAuthNonce();

}  // namespace corvane::platform::local
