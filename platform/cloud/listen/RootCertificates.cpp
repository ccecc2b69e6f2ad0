/*
 * Concatenates, once on first call, the PEM of every CA certificate that Qt's system configuration
 * lists; the static string lives until the process ends.
 */
#include "listen/RootCertificates.h"

#include <QSslCertificate>
#include <QSslConfiguration>

namespace corvane::platform::cloud::listen {

const std::string& systemRootCertificates() {
  static const std::string roots = [] {
    QByteArray pem;
    for (const QSslCertificate& certificate : QSslConfiguration::systemCaCertificates())
      pem += certificate.toPem();
    return pem.toStdString();
  }();
  return roots;
}

}  // namespace corvane::platform::cloud::listen
