/*
 * Installs Qt's French catalogue, one at a time. A static QPointer remembers the one installed
 * last, and that one is deleted before its replacement goes in.
 */
#include "main/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace corvane::app {

namespace {

QPointer<QTranslator>& installed() {
  static QPointer<QTranslator> translator;
  return translator;
}

}  // namespace

QString QtTranslations::defaultFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslations::installFrench(const QString& folder) {
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  // Loads the French (France) qtbase catalogue from the folder. On failure the unique_ptr deletes
  // the new translator and the earlier one stays.
  if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                        QStringLiteral("_"), folder))
    return false;
  // A translator leaves the application's list when it is destroyed.
  delete installed();
  QCoreApplication::installTranslator(translator.get());
  installed() = translator.release();
  return true;
}

}  // namespace corvane::app
