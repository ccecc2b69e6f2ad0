/*
 * Turns a StoreOpenFailure into a French message and shows it as the window's only content.
 * showStoreFailure prints the failure's detail first; without a view it exits with code 1 at once.
 * Otherwise it applies the dark theme, makes a PageBackground the running app, opens an
 * AlertDialog with a single Quit action over it, and exits with code 1 once the dialog answers,
 * whatever the answer.
 */
#include "main/StoreFailureNotice.h"

#include <qcoro/qcorofuture.h>
#include <QApplication>
#include <QDir>
#include <QPointer>

#include "main/AppHost.h"
#include "records/ConsoleLine.h"
#include "theme/AppPalette.h"
#include "theme/AppTheme.h"
#include "theme/PageBackground.h"
#include "ui/AlertDialog.h"
#include "ui/ModalDialog.h"

namespace corvane::app {

namespace {

using Cause = platform::StoreOpenFailure::Cause;

const QString kTitle = QStringLiteral("Impossible d'ouvrir les données de Corvane");
const QString kQuit = QStringLiteral("Quitter");

}  // namespace

QString storeFailureText(const platform::StoreOpenFailure& failure) {
  // The path uses the platform's separators inside French guillemets: "a/b.db" shows as « a\b.db »
  // on Windows.
  const QString path = QStringLiteral("« %1 »").arg(QDir::toNativeSeparators(failure.path));
  switch (failure.cause) {
    case Cause::Damaged:
      return QStringLiteral(
                 "Le fichier de données %1 est endommagé : Corvane ne peut pas le lire. Il n'a "
                 "pas été modifié. Remplacez-le par une sauvegarde, ou déplacez-le ailleurs pour "
                 "repartir de zéro, puis relancez Corvane.")
          .arg(path);
    case Cause::Unwritable:
      return QStringLiteral(
                 "Corvane ne peut pas écrire dans le fichier de données %1 ni dans son dossier. "
                 "Vérifiez que votre compte a le droit d'y écrire et que le disque n'est pas en "
                 "lecture seule, puis relancez Corvane.")
          .arg(path);
    case Cause::MissingFolder:
      return QStringLiteral(
                 "Le dossier de données %1 n'existe pas et ne peut pas être créé. Vérifiez que "
                 "son dossier parent existe et que le disque est branché, puis relancez Corvane.")
          .arg(path);
    case Cause::DiskFull:
      return QStringLiteral(
                 "Le disque qui contient le fichier de données %1 est plein. Libérez de la place "
                 "sur ce disque, puis relancez Corvane.")
          .arg(path);
    // Other falls through to the generic message after the switch, which also covers any cause
    // value not listed.
    case Cause::Other:
      break;
  }
  return QStringLiteral(
             "Le fichier de données %1 ne peut pas être ouvert. Il n'a pas été modifié. "
             "Relancez Corvane ; si le problème continue, gardez une copie de ce fichier et "
             "signalez-le avec le message de la console.")
      .arg(path);
}

QCoro::Task<> showStoreFailure(platform::StoreOpenFailure failure) {
  ConsoleLine::print(QStringLiteral("Corvane cannot open its data: ") + failure.detail);
  // Without a view there is nowhere to draw the notice, so the console line is all the user gets.
  if (!appHost().view) {
    QCoreApplication::exit(1);
    co_return;
  }
  // The cast fails for a plain QCoreApplication; the theme is then skipped and the notice still
  // shows.
  if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
    AppTheme::darkTheme().applyTo(*application);
  auto* page = new PageBackground();
  runApp(page);
  // The notice is made without a parent and handed to ModalDialog::open with the page as its host.
  auto* notice = new ui::AlertDialog(kTitle, storeFailureText(failure));
  notice->setBackground(AppPalette::surface());
  notice->addAction(kQuit, ui::ButtonStyle::text(), true);
  const QPointer<ui::ModalDialog> dialog =
      ui::ModalDialog::open(page, notice, ui::DialogOptions(false));
  co_await dialog->answer();
  QCoreApplication::exit(1);
}

}  // namespace corvane::app
