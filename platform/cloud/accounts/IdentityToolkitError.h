#pragma once
// The AuthError that an error answer of the accounts or token API stands for. The service names
// its errors in capitals ("EMAIL_EXISTS", "WEAK_PASSWORD : Password should be …"); names
// without a French sentence of their own keep the service's text under the code "internal". A
// refused API key, which Google's front end reports before the accounts API sees the request,
// has a sentence of its own.

#include "platform/CloudError.h"

namespace corvane::platform::cloud {

struct RestReply;

AuthError identityToolkitError(const RestReply& reply);
AuthError identityToolkitError(const QString& serviceMessage);

}  // namespace corvane::platform::cloud
