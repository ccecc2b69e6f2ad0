#pragma once
// The CloudError that a service's error answer stands for: the code of its status name
// ("PERMISSION_DENIED" → "permission-denied"), or of its HTTP status when the body names none,
// and the service's own message.

#include "platform/CloudError.h"
#include "rest/RestClient.h"

namespace corvane::platform::cloud {

CloudError serviceError(const RestReply& reply);

}  // namespace corvane::platform::cloud
