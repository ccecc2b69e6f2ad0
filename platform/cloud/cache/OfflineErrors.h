#pragma once
// The errors of a client that cannot reach the document database's service, in the words the
// screens print after their own prefix.

#include "platform/CloudError.h"

namespace corvane::platform::cloud::cache {

// The service gave no answer (as opposed to a refusal).
bool isNoAnswer(const CloudError& error);

// A write refused at once: nothing was sent, nothing changed.
CloudError offlineWrite();
// A document asked for while the service cannot be reached, which it never sent before.
CloudError notReceivedYet();

}  // namespace corvane::platform::cloud::cache
