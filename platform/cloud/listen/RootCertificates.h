#pragma once
// The certificates the listen stream's TLS trusts.

#include <string>

namespace corvane::platform::cloud::listen {

// The machine's trusted root certificates in PEM, as Qt's TLS reads them (Windows' certificate
// store there): gRPC reads the system's roots on Linux only, and on Windows would trust none.
const std::string& systemRootCertificates();

}  // namespace corvane::platform::cloud::listen
