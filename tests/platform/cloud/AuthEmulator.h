#pragma once
// The accounts emulator of the firebase-tools package installed under the build folder, started
// once per test program on free loopback ports, with the e-mail privacy setting on (an unknown
// e-mail and a wrong password then both give INVALID_LOGIN_CREDENTIALS, as in a new project).

#include <QString>
#include <QTemporaryDir>

#include "EmulatorProcess.h"
#include "cloud/CloudEndpoints.h"

namespace corvane::platform::cloud::testing {

class AuthEmulator {
 public:
  static AuthEmulator& instance();

  CloudProject project() const;
  // Drops every account.
  void clear();

 private:
  AuthEmulator();
  QString host() const;
  void send(const QByteArray& method, const QString& path, const QByteArray& body = {});

  QTemporaryDir folder_;
  quint16 port_;
  EmulatorProcess process_;
};

}  // namespace corvane::platform::cloud::testing
