#include <gtest/gtest.h>

#include <QString>

#include "listen/RootCertificates.h"

namespace corvane::platform::cloud::listen {
namespace {

// Without the machine's roots, the stream to the public host would trust no certificate (gRPC
// reads none from Windows' store).
TEST(RootCertificates, AreTheMachinesTrustedRootsInPem) {
  const QString roots = QString::fromStdString(systemRootCertificates());
  EXPECT_TRUE(roots.startsWith(QStringLiteral("-----BEGIN CERTIFICATE-----\n")));
  EXPECT_GT(roots.count(QStringLiteral("-----END CERTIFICATE-----")), 10);
}

}  // namespace
}  // namespace corvane::platform::cloud::listen
