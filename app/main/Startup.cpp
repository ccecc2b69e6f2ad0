/*
 * Runs start-up as one coroutine: main() prepares the toolkit and fonts, awaits the locale date
 * check, turns to the data-file notice when the services report a store failure, awaits the cloud
 * application's initialization and only then hands a new CorvaneApp to runApp. Any std::exception
 * thrown on the way, directly or from an awaited future, goes to reportUnhandled and stops the
 * sequence before runApp.
 */
#include "main/Startup.h"

#include <qcoro/qcorofuture.h>
#include <QApplication>
#include <QLocale>
#include <QPromise>

#include <exception>

#include "corvane/DeploymentSettings.h"
#include "main/AppHost.h"
#include "main/CorvaneApp.h"
#include "main/QtTranslations.h"
#include "main/StoreFailureNotice.h"
#include "platform/CloudError.h"
#include "records/ConsoleLine.h"
#include "records/ErrorText.h"
#include "services/AppServices.h"
#include "theme/AppTheme.h"

namespace corvane::app {

namespace {

void ensureToolkitInitialized() {
  // Everything after this needs the application object; the exception reaches main()'s catch and
  // start-up ends there.
  if (!qApp) throw std::runtime_error("the UI toolkit has no application object");
  const QString translations = QtTranslations::defaultFolder();
  if (!QtTranslations::installFrench(translations))
    ConsoleLine::print(QStringLiteral("Qt's French translations are missing from ") + translations);
  const QString assets = appHost().assetsPath;
  AppTheme::loadFonts(assets);
  // Only the first fonts load now; the rest wait for the first shown frame, with the assets path
  // captured by value.
  afterFirstFrameShown([assets] { AppTheme::loadRemainingFonts(assets); });
}

QFuture<void> initializeDefaultCloudApp() {
  // Missing essential services are thrown as a CloudError before any initialization, their names
  // joined with ", " in the message.
  const QStringList missing = services().missingEssentials();
  if (!missing.isEmpty()) {
    throw platform::CloudError(
        QStringLiteral("unavailable"),
        QStringLiteral("services not registered: ") + missing.join(QStringLiteral(", ")));
  }
  return services().cloudApp->initializeApp(deploymentCloudOptions());
}

}  // namespace

QFuture<void> initializeDateFormatting() {
  // Qt carries the date symbols of every locale; touching the list makes sure they are there
  // before the first screen formats a date (the dashboard formats in fr_FR).
  QPromise<void> promise;
  promise.start();
  const auto locales =
      QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  // The future is already finished when returned; if no locale is listed or French has no name for
  // month 1, it carries the exception, which co_await in main() rethrows.
  if (locales.isEmpty() || QLocale(QLocale::French, QLocale::France).monthName(1).isEmpty()) {
    promise.setException(std::make_exception_ptr(
        std::runtime_error("the date-formatting data of the locales is missing")));
  }
  promise.finish();
  return promise.future();
}

platform::CloudOptions deploymentCloudOptions() {
  namespace d = deployment;
  return platform::CloudOptions{QString::fromUtf8(d::kCloudApiKey),
                                QString::fromUtf8(d::kCloudAppId),
                                QString::fromUtf8(d::kCloudMessagingSenderId),
                                QString::fromUtf8(d::kCloudProjectId),
                                QString::fromUtf8(d::kCloudAuthDomain),
                                QString::fromUtf8(d::kCloudStorageBucket)};
}

QCoro::Task<> main() {
  try {
    ensureToolkitInitialized();
    co_await initializeDateFormatting();
    // A store failure skips the cloud initialization and runApp; showStoreFailure ends the program
    // by itself.
    if (const auto failure = services().storeFailure) {
      co_await showStoreFailure(*failure);
      co_return;
    }
    co_await initializeDefaultCloudApp();
  } catch (const std::exception& error) {
    reportUnhandled(error);
    co_return;
  }
  runApp(new CorvaneApp());
}

}  // namespace corvane::app
