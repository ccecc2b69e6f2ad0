#pragma once
// Where the cloud services of one project answer: the public hosts, or local emulators.

#include <QString>

#include <chrono>

#include "platform/CloudApp.h"

namespace corvane::platform::cloud {

struct CloudEndpoints {
  QString firestore;        // the document database's REST root, before "/v1/projects/…"
  QString identityToolkit;  // the accounts API's root, before "/v1/accounts:…"
  QString secureToken;      // the token API's root, before "/v1/token"
  QString storage;          // the object storage's root, before "/v0/b/…"

  static CloudEndpoints production();
};

// How the listen stream finds out that its connection died without a word (a Wi-Fi change, a
// NAT that forgot the flow, a peer gone without a FIN or RST), which TCP alone notices only
// after many minutes, if ever: while the stream is open, it pings the service when nothing came
// for `pingAfter`, and takes the connection for dead when no answer came `pingTimeout` later. The
// stream then opens again on a new connection and resumes where it was: a silent loss is noticed
// within `pingAfter + pingTimeout` of the last thing received.
struct ListenKeepalive {
  // Google's front ends refuse pings more often than every few minutes on a connection that
  // carries no call, but take one every 30 s beside an open call (the database's own mobile
  // clients ping their streams that often); the stream is the connection's only call and is
  // closed while nothing listens, so no ping goes out without it.
  std::chrono::milliseconds pingAfter = std::chrono::seconds(30);
  // Long enough for an answer over a slow mobile link, short enough that a dead connection is
  // known to be one within 40 s.
  std::chrono::milliseconds pingTimeout = std::chrono::seconds(10);
};

// One project of the cloud services: the deployment's options, the services' addresses and how
// the listen stream keeps its connection in check.
struct CloudProject {
  CloudOptions options;
  CloudEndpoints endpoints = CloudEndpoints::production();
  ListenKeepalive keepalive;
};

}  // namespace corvane::platform::cloud
