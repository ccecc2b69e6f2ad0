#pragma once
// Where the cloud services of one project answer: the public hosts, or local emulators.

#include <QString>

#include "platform/CloudApp.h"

namespace corvane::platform::cloud {

struct CloudEndpoints {
  QString firestore;        // the document database's REST root, before "/v1/projects/…"
  QString identityToolkit;  // the accounts API's root, before "/v1/accounts:…"
  QString secureToken;      // the token API's root, before "/v1/token"
  QString storage;          // the object storage's root, before "/v0/b/…"

  static CloudEndpoints production();
};

// One project of the cloud services: the deployment's options and the services' addresses.
struct CloudProject {
  CloudOptions options;
  CloudEndpoints endpoints = CloudEndpoints::production();
};

}  // namespace corvane::platform::cloud
