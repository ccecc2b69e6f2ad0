/*
 * Checks the cloud options and lets the app be initialised once per object. It answers with
 * futures that are already finished.
 */
#include "local/LocalCloudApp.h"

#include <QList>
#include <QPair>

#include "platform/CloudError.h"

namespace corvane::platform::local {

namespace {

constexpr const char* kDuplicateApp = "duplicate-app";

// The name of the first option left empty, or an empty text when all six are set.
QString firstEmptyOption(const CloudOptions& options) {
  // The list's order decides which name is reported: with both apiKey and projectId empty, the
  // answer is "apiKey".
  const QList<QPair<const char*, const QString*>> named = {
      {"apiKey", &options.apiKey},
      {"appId", &options.appId},
      {"messagingSenderId", &options.messagingSenderId},
      {"projectId", &options.projectId},
      {"authDomain", &options.authDomain},
      {"storageBucket", &options.storageBucket},
  };
  for (const auto& [name, value] : named) {
    if (value->isEmpty()) return QString::fromLatin1(name);
  }
  return {};
}

}  // namespace

QFuture<void> LocalCloudApp::initializeApp(const CloudOptions& options) {
  const QString missing = firstEmptyOption(options);
  if (!missing.isEmpty()) {
    return QtFuture::makeExceptionalFuture(CloudError(
        codes::kInvalidArgument,
        QStringLiteral("L'option « %1 » de l'application cloud est vide.").arg(missing)));
  }
  // exchange sets the flag and returns its previous value in one atomic step, so of two concurrent
  // calls only one succeeds. A call refused for an empty option never sets the flag, so it can be
  // retried.
  if (initialised_.exchange(true)) {
    return QtFuture::makeExceptionalFuture(CloudError(
        kDuplicateApp, QStringLiteral("L'application cloud par défaut est déjà initialisée.")));
  }
  return QtFuture::makeReadyFuture();
}

}  // namespace corvane::platform::local
