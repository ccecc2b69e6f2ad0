/*
 * The production hosts for the document store, identity toolkit, secure token and storage
 * services, in the order the struct declares its four hosts.
 */
#include "cloud/CloudEndpoints.h"

namespace corvane::platform::cloud {

CloudEndpoints CloudEndpoints::production() {
  return {QStringLiteral("https://firestore.googleapis.com"),
          QStringLiteral("https://identitytoolkit.googleapis.com"),
          QStringLiteral("https://securetoken.googleapis.com"),
          QStringLiteral("https://firebasestorage.googleapis.com")};
}

}  // namespace corvane::platform::cloud
