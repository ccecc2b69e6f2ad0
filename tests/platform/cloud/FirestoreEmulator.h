#pragma once
// Google's Firestore emulator, started once per test program with the project's security rules,
// and the clients the tests talk to it with.

#include <QString>

#include <memory>
#include <mutex>

#include "EmulatorProcess.h"

#include "cloud/CloudEndpoints.h"
#include "cloud/IdTokenSource.h"

namespace corvane::platform::cloud::testing {

class FirestoreEmulator {
 public:
  // Started on first use; the program ends with a message when it cannot be.
  static FirestoreEmulator& instance();

  // The project with the emulator's address for the document database.
  CloudProject project() const;
  // Drops every document.
  void clear();

  // Signs requests as the given user (an unsigned token, which the emulator takes as it would
  // a verified one); an empty id signs nothing.
  static std::shared_ptr<IdTokenSource> tokensFor(const QString& userId);
  // Tokens that the emulator lets past the security rules.
  static std::shared_ptr<IdTokenSource> ownerTokens();

  QString host() const;

 private:
  FirestoreEmulator();
  quint16 port_;
  EmulatorProcess process_;
};

// A token source whose user the test switches.
class SwitchableTokens : public IdTokenSource {
 public:
  explicit SwitchableTokens(QString userId) : userId_(std::move(userId)) {}
  void signIn(const QString& userId);
  QFuture<QString> freshIdToken() override;
  QFuture<QString> renewedIdToken() override;

 private:
  mutable std::mutex mutex_;
  QString userId_;
};

}  // namespace corvane::platform::cloud::testing
