#pragma once
// French sentences for the cloud services' errors, as the sign-in page shows them.

#include <QString>

#include "platform/CloudError.h"

namespace corvane::app {

QString mapFirebaseErrorToMessage(const platform::CloudError& error);

}  // namespace corvane::app
