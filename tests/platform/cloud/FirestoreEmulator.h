#pragma once
// Google's Firestore emulator, started once per test program with the project's security rules,
// and the clients the tests talk to it with.

#include <QString>

#include <QTemporaryDir>

#include <functional>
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
  // An emulator of the caller's own, for a test that stops and restarts it.
  static std::unique_ptr<FirestoreEmulator> startedAlone();
  ~FirestoreEmulator();

  // Stops the emulator, keeping its documents, and starts it again on the same port with them.
  // `whileStopped` runs in between.
  void restart(const std::function<void()>& whileStopped = {});

  // The project with the emulator's address for the document database, its listen stream pinging
  // no more often than the emulator takes.
  CloudProject project() const;
  // Drops every document.
  void clear();

  // Signs requests as the given user (an unsigned token, which the emulator takes as it would
  // a verified one); an empty id signs nothing.
  static std::shared_ptr<IdTokenSource> tokensFor(const QString& userId);
  // Tokens that the emulator lets past the security rules.
  static std::shared_ptr<IdTokenSource> ownerTokens();

  QString host() const;
  quint16 port() const { return port_; }

 private:
  FirestoreEmulator();
  void start(const QStringList& extraArguments = {});
  QString exportDocuments();

  quint16 port_;
  quint16 webChannelPort_;
  quint16 webSocketPort_;
  std::unique_ptr<EmulatorProcess> process_;
  QTemporaryDir exports_;
};

// A token source whose user the test switches.
class SwitchableTokens : public IdTokenSource {
 public:
  explicit SwitchableTokens(QString userId) : userId_(std::move(userId)) {}
  void signIn(const QString& userId);
  QFuture<QString> freshIdToken() override;
  QFuture<QString> renewedIdToken() override;
  quint64 sessionGeneration() const override;
  QString signedInUserId() const override;

 private:
  mutable std::mutex mutex_;
  QString userId_;
  quint64 generation_ = 0;
};

}  // namespace corvane::platform::cloud::testing
