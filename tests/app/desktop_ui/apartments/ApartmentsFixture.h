#pragma once
// The apartments section opened from the real shell over the embedded store, for a signed-in
// user at 15 March 2025, with helpers to seed records, read the grid as a user sees it, and
// script faults into the store.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDateTime>
#include <QTest>

#include <memory>

#include "ScriptedDatabase.h"
#include "TestBackend.h"
#include "TestClock.h"
#include "UiDriver.h"
#include "desktop_ui/DesktopMainNavigation.h"
#include "desktop_ui/apartments/DesktopAppartementsScreen.h"
#include "desktop_ui/apartments/DesktopAppartementsScreenState.h"
#include "desktop_ui/cards/AnimatedApartmentCard.h"
#include "main/CorvaneApp.h"
#include "records/ApartmentRecord.h"
#include "records/PaymentRecord.h"
#include "records/ReceiptRecord.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"
#include "ui/EmptyState.h"
#include "ui/LazyRecordView.h"
#include "ui/ModalRoute.h"
#include "ui/Navigator.h"
#include "ui/SnackBarMessenger.h"
#include "ui/TextField.h"

namespace corvane::test {

inline const QString kSearchHint = QStringLiteral("Rechercher par numéro, étage, propriétaire...");

class ApartmentsFixture : public testing::Test {
 protected:
  TestBackend backend;
  std::shared_ptr<TestClock> clock =
      std::make_shared<TestClock>(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
  platform::AuthUser user;
  std::shared_ptr<ScriptedDatabase> scripted;
  std::unique_ptr<app::CorvaneApp> root;
  app::DesktopAppartementsScreen* screen = nullptr;

  ApartmentsFixture() {
    backend.setClock(clock);
    user = backend.signInNewAccount(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
  }

  void SetUp() override {
    root = std::make_unique<app::CorvaneApp>();
    root->resize(1280, 720);
    ASSERT_TRUE(UiDriver::showActive(root.get()));
  }

  // The store the screen talks to, from now on with the faults the test scripts.
  ScriptedDatabase& script() {
    if (!scripted) {
      scripted = std::make_shared<ScriptedDatabase>(app::services().database);
      app::AppServices withScript = app::services();
      withScript.database = scripted;
      app::installServices(withScript);
    }
    return *scripted;
  }

  // Opens the shell and taps its "Appartements" row; waits for the first load when asked.
  void open(bool waitForLoad = true) {
    auto* shell = new app::DesktopMainNavigation({{"email", user.email}, {"uid", user.uid}});
    root->navigator()->replace(shell);
    ASSERT_TRUE(UiDriver::waitUntil([&] { return root->navigator()->depth() == 1; }));
    UiDriver::click(UiDriver::findButton(QStringLiteral("Appartements"), root.get()));
    screen = qobject_cast<app::DesktopAppartementsScreen*>(shell->currentScreen());
    ASSERT_NE(screen, nullptr);
    if (waitForLoad) ASSERT_TRUE(loaded());
  }
  app::DesktopAppartementsScreenState& state() { return screen->state(); }
  bool loaded() {
    return UiDriver::waitUntil([&] { return !state()._isLoading; });
  }

  QString seed(const QString& collection, QVariantMap data) {
    if (!data.contains(app::keys::kUserId)) data.insert(app::keys::kUserId, user.uid);
    return await(backend.unrestricted().add(collection, data));
  }
  // Records in the forms the program stores them: the blank optional fields of an apartment
  // and the period keys of a single-month payment are null, dates are timestamps or local text.
  // `more` replaces or adds keys on top.
  QString seedApartment(const QVariant& numero, const QVariant& etage, QVariantMap more = {}) {
    QVariantMap record = app::ApartmentRecord::asAdded(
        {numero.toString(), etage.toString(), {}, {}, {}, {}, {}, {}}, user.uid, now());
    record.insert(app::keys::kNumero, numero);
    record.insert(app::keys::kEtage, etage);
    record.insert(more);
    return seed(app::collections::kApartments, record);
  }
  app::PaymentEntry monthEntry(const QString& apartmentId, const QString& mois,
                               const QString& annee) {
    return {apartmentId, QStringLiteral("1500.00"), mois, annee, {}, {}, "mois", "Espèces"};
  }
  QString seedPayment(const QString& apartmentId, const QVariant& mois, const QVariant& annee) {
    QVariantMap record = app::PaymentRecord::asAdded(
        monthEntry(apartmentId, mois.toString(), annee.toString()), user.uid, now());
    record.insert(app::keys::kMois, mois);
    record.insert(app::keys::kAnnee, annee);
    return seed(app::collections::kPayments, record);
  }
  // A payment as the payments screen leaves it once modified: a number, an integer year.
  void modifyPayment(const QString& paymentId) {
    await(backend.unrestricted().update(
        app::collections::kPayments, paymentId,
        app::PaymentRecord::asModified({"1600", "02", "2025", "Virement", "mois"}, 2025, now())));
  }
  QString seedReceipt(const QString& apartmentId, const QString& paymentId = QString()) {
    const QVariantMap apartment = stored(app::collections::kApartments, apartmentId);
    return seed(
        app::collections::kReceipts,
        app::ReceiptRecord::asAdded(
            monthEntry(apartmentId, "01", "2025"), user.uid,
            {app::ReceiptRecord::receiptNumber(now()), paymentId, apartment, {}, now(), now()}));
  }
  platform::Timestamp now() const { return clock->now(); }

  // The titles of the grid's cards in order, those scrolled out of view included; none while
  // the grid is not shown.
  QStringList shownTitles() {
    QStringList titles;
    if (!state().grid()->isVisible()) return titles;
    for (const QVariantMap& record : state().grid()->records()) {
      const QVariant numero = record.value(app::keys::kNumero);
      titles.append(QStringLiteral("Appartement ") +
                    (numero.isNull() ? QStringLiteral("N/A") : numero.toString()));
    }
    return titles;
  }
  app::AnimatedApartmentCard* card(const QString& numero) {
    for (QWidget* built : state().grid()->builtCards()) {
      if (built->accessibleName() == QStringLiteral("Appartement ") + numero)
        return qobject_cast<app::AnimatedApartmentCard*>(built);
    }
    return nullptr;
  }
  QString emptyTitle() {
    auto* empty = screen->findChild<ui::EmptyState*>();
    return empty && empty->isVisible() ? empty->title() : QString();
  }

  ui::TextField* searchField() { return UiDriver::findField(kSearchHint, screen); }
  void search(const QString& text) {
    searchField()->setText(QString());
    UiDriver::type(searchField(), text);
  }

  ui::SnackBarMessenger* messenger() { return ui::SnackBarMessenger::of(screen); }
  bool waitForMessage(const QString& text) {
    return UiDriver::waitUntil([&] { return messenger()->currentText() == text; });
  }
  ui::ModalRoute* topRoute() { return ui::ModalRoute::topmostOver(root->navigator()); }
  bool noRouteOpen() {
    return UiDriver::waitUntil([&] { return topRoute() == nullptr; });
  }
  void press(const QString& buttonText) {
    QAbstractButton* button = UiDriver::findButton(buttonText, root.get());
    ASSERT_NE(button, nullptr) << buttonText.toStdString();
    UiDriver::click(button);
  }
  ui::TextField* field(const QString& label) { return UiDriver::findField(label, root.get()); }

  QVariantMap stored(const QString& collection, const QString& id) {
    return backend.storedDocument(collection, id);
  }
  bool exists(const QString& collection, const QString& id) {
    return backend.documentExists(collection, id);
  }
};

}  // namespace corvane::test
