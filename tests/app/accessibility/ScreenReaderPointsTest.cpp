// What a screen-reader and keyboard user meets on the real screens: pickers that choose, a
// modal sheet that hides what it covers, read-only fields that stay so, ledger cells saved
// when written, the focus drawn, messages announced and dialogs named, Enter pressing buttons.

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>

#include "ScreenReaderFixture.h"
#include "desktop_comptabilite/ledger/AccountingRecord.h"
#include "records/ApartmentRecord.h"
#include "records/RecordNames.h"
#include "ui/TextField.h"

namespace corvane::test {
namespace {

// Adds to ScreenReaderFixture the steps the tests share: storing an apartment, opening its payment
// sheet from the screens and reading the stored ledger document.
class ScreenReaderPoints : public ScreenReaderFixture {
 protected:
  // Apartment 12 with its dues, in the form the program stores it.
  void seedApartment() {
    // Stored as number 12, floor 3, owner Alami and dues 1500, with the empty slots left blank,
    // given the user's id and the test clock's time.
    QVariantMap apartment = app::ApartmentRecord::asAdded(
        {"12", "3", {}, "Alami", {}, {}, "1500", {}}, user.uid, clock->now());
    // Awaited, so the apartment is stored before the shell lists apartments.
    await(backend.unrestricted().add(app::collections::kApartments, apartment));
  }
  // The payment sheet of apartment 12, opened from its card's options, once it is on top.
  ::testing::AssertionResult openPaymentSheet() {
    seedApartment();
    // Each press hands back its own failure, so the caller's ASSERT_TRUE reports which step
    // failed.
    if (auto pressed = press("Appartements"); !pressed) return pressed;
    if (auto pressed = press("Appartement 12"); !pressed) return pressed;
    // Scoped to the top route, where the card's options are shown.
    if (auto pressed = press("Paiements", topRoute()); !pressed) return pressed;
    // The sheet counts as open only when the type chooser is found and belongs to the topmost
    // route; finding the chooser alone would pass while another route still sat above it.
    if (!UiDriver::waitUntil([&] {
          QWidget* chooser = UiDriver::findAccessible("Sélectionner le type de paiement");
          return chooser && topRoute() && ui::ModalRoute::of(chooser) == topRoute();
        }))
      return ::testing::AssertionFailure() << "no payment sheet on top";
    return ::testing::AssertionSuccess();
  }
  QAccessibleInterface* accessibleOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
  }
  // Ledger map keys join year, month and category with '|'; for Divers in March 2025 this gives
  // 2025|03 Mars|Divers.
  QString ledgerKey(const QString& category) { return "2025|03 Mars|" + category; }
  // Reads one map field of the user's ledger document from the backend's store, not from the
  // screen; a missing field gives an empty map, so waits on it simply keep polling.
  QVariantMap storedLedgerMap(const QString& field) {
    return backend.storedDocument(app::AccountingRecord::kCollection, user.uid)
        .value(field)
        .toMap();
  }
};

TEST_F(ScreenReaderPoints, APickerEntryIsChosenByItsPressAndTheCurrentOneReadsChecked) {
  openShell();
  ASSERT_TRUE(openPaymentSheet());
  ui::ModalRoute* sheet = nullptr;
  // The sheet's route is kept so the later waits can tell when a picker over it has closed.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return (sheet = topRoute()); }));
  ASSERT_TRUE(choose("Sélectionner le type de paiement", "Mois unique"));
  // The choice closes the picker and lands in the sheet's field.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return topRoute() == sheet; }));
  ASSERT_TRUE(choose("Sélectionner le mois", "Mars"));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return topRoute() == sheet; }));
  // The month's field now reads as the month; pressed again, its picker marks it.
  ASSERT_TRUE(press("Mars", sheet));
  // Waits until the month picker is on top and holds an entry named Mars.
  QWidget* march = nullptr;
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    return topRoute() != sheet && (march = UiDriver::findAccessible("Mars", topRoute()));
  }));
  // A choice of a list, not a check box whose action only toggles its mark.
  EXPECT_EQ(accessibleOf(march)->role(), QAccessible::RadioButton);
  EXPECT_TRUE(accessibleOf(march)->state().checked);
  // A month other than the chosen one reads unchecked, so checked marks the choice and not every
  // entry.
  EXPECT_FALSE(accessibleOf(UiDriver::findAccessible("Avril", topRoute()))->state().checked);
}

TEST_F(ScreenReaderPoints, UnderAnOpenSheetNothingIsReachableOrShowing) {
  openShell();
  ASSERT_TRUE(openPaymentSheet());
  ui::ModalRoute* sheet = nullptr;
  ASSERT_TRUE(UiDriver::waitUntil([&] { return (sheet = topRoute()); }));
  // Waiting for the sheet's own button makes sure the reachable list below is taken with the sheet
  // in place.
  ASSERT_TRUE(reaches("Enregistrer"));
  // The card, the page's button and the sidebar's tab under the barrier, and the texts they
  // show: none is reached; the controls read as not showing and do nothing when pressed.
  const QList<QAccessibleInterface*> reached = ScreenReader::reachable();
  QList<QWidget*> covered;
  // Keeps only shown widgets that are on no modal route and carry one of the three covered names;
  // everything else is skipped.
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    QAccessibleInterface* node = accessibleOf(widget);
    const QString name = node->text(QAccessible::Name);
    if (!widget->isVisible() || ui::ModalRoute::of(widget) ||
        (name != "Appartement 12" && name != "Actualiser" && name != "Paiements"))
      continue;
    EXPECT_FALSE(reached.contains(node)) << name.toStdString();
    // Only buttons and page tabs are pressed below; texts with the same names are checked for
    // reachability only.
    if (node->role() == QAccessible::Button || node->role() == QAccessible::PageTab)
      covered.append(widget);
  }
  // A count other than three means a name changed or a duplicate appeared; ASSERT stops before
  // pressing a wrong set.
  ASSERT_EQ(covered.size(), 3);
  for (QWidget* widget : covered) {
    const QString name = accessibleOf(widget)->text(QAccessible::Name);
    EXPECT_TRUE(accessibleOf(widget)->state().invisible) << name.toStdString();
    EXPECT_TRUE(accessibleOf(widget)->actionInterface()->actionNames().isEmpty())
        << name.toStdString();
    // The press is sent anyway; the route check that follows proves it opened nothing.
    accessibleOf(widget)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }
  // Gives any route a covered control might open time to appear before the routes are counted.
  QTest::qWait(300);
  EXPECT_EQ(ui::ModalRoute::openOver(root->navigator()), QList<ui::ModalRoute*>{sheet});

  ASSERT_TRUE(press("Annuler", sheet));
  ASSERT_TRUE(noRouteOpen());
  EXPECT_NE(UiDriver::findAccessible("Appartement 12"), nullptr);
  // Once the sheet is gone the covered controls read as showing again.
  EXPECT_FALSE(accessibleOf(covered.first())->state().invisible);
}

TEST_F(ScreenReaderPoints, TheWorkedOutAmountCannotBeWrittenThroughAccessibility) {
  openShell();
  ASSERT_TRUE(openPaymentSheet());
  ASSERT_TRUE(choose("Sélectionner le type de paiement", "Mois unique"));
  ASSERT_TRUE(choose("Sélectionner le mois", "Mars"));
  ASSERT_TRUE(choose("Sélectionner l'année", "2025"));
  ASSERT_TRUE(choose("Sélectionner la méthode de paiement", "Espèces"));
  QWidget* amount = nullptr;
  // The amount comes from the apartment's dues of 1500, so the wait ends when the editor reads
  // 1500.00.
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    amount = ScreenReader::findEditor("Montant (DH)");
    return amount && accessibleOf(amount)->text(QAccessible::Value) == "1500.00";
  }));
  EXPECT_TRUE(accessibleOf(amount)->state().readOnly);
  // Both ways a screen reader can write are tried, typing through the driver and setting the Value
  // text directly; neither may change the amount.
  ScreenReader::write(amount, "99999");
  accessibleOf(amount)->setText(QAccessible::Value, "99999");
  EXPECT_EQ(accessibleOf(amount)->text(QAccessible::Value), "1500.00");

  // Saving proves the stored payment and receipt carry the worked-out amount, not the 99999
  // attempted.
  ASSERT_TRUE(press("Enregistrer", topRoute()));
  ASSERT_TRUE(announced("Paiement et reçu PDF créés avec succès!"));
  const QList<platform::DocumentSnapshot> payments = stored(app::collections::kPayments);
  const QList<platform::DocumentSnapshot> receipts = stored(app::collections::kReceipts);
  ASSERT_EQ(payments.size(), 1);
  ASSERT_EQ(receipts.size(), 1);
  EXPECT_EQ(payments.first().data.value(app::keys::kMontant), "1500.00");
  EXPECT_EQ(receipts.first().data.value(app::keys::kMontant), "1500.00");
}

TEST_F(ScreenReaderPoints, ALedgerCellWrittenThroughAccessibilityIsSavedAndStays) {
  openShell();
  ASSERT_TRUE(press("Comptabilité"));
  // Cells are found by accessible names made of the column and the category.
  ASSERT_TRUE(write("Montant Divers", "44"));
  ASSERT_TRUE(write("Description Divers", "Ampoules"));
  // Waits on the stored document, not the screen, so the cell counts as saved only once the
  // backend holds it under March 2025's key.
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return storedLedgerMap("montantMap").value(ledgerKey("Divers")) == "44"; }));
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return storedLedgerMap("descriptionMap").value(ledgerKey("Divers")) == "Ampoules"; }));
  // Another cell's edit redraws the table: the written ones keep their text.
  ASSERT_TRUE(write("Montant Contributions des propriétaires", "100"));
  // The month's balance being reachable again marks the redrawn table as ready before its cells
  // are read.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return reachable("SOLDE DU MOIS"); }));
  EXPECT_EQ(accessibleOf(ScreenReader::findEditor("Montant Divers"))->text(QAccessible::Value),
            "44");
  EXPECT_EQ(accessibleOf(ScreenReader::findEditor("Description Divers"))->text(QAccessible::Value),
            "Ampoules");
}

TEST_F(ScreenReaderPoints, EveryFocusableControlOfTheShellShowsItsFocus) {
  openShell();
  ASSERT_TRUE(press("Appartements"));
  ASSERT_TRUE(reaches("Ajouter"));
  QTest::qWait(400);  // the section's entrance and the tab's tint have run their course
  QStringList unmarked;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    // Skips hidden, disabled and non-tab-focusable widgets and those hidden from root, so only
    // controls a keyboard user can land on are checked.
    if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) ||
        !widget->isVisibleTo(root.get()))
      continue;
    // The grab spans the widget plus 3 pixels on each side, clipped to root, so a focus ring drawn
    // just outside the widget still changes the image.
    const QRect area = QRect(widget->mapTo(root.get(), QPoint(0, 0)), widget->size())
                           .adjusted(-3, -3, 3, 3)
                           .intersected(root->rect());
    // Focus is cleared and each 250 ms wait lets a focus animation finish, so the two grabs differ
    // only by the focus mark.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QTest::qWait(250);
    const QImage before = root->grab(area).toImage();
    widget->setFocus(Qt::TabFocusReason);
    QTest::qWait(250);
    // An unchanged image means no visible focus mark; class and accessible name are collected so
    // the failure lists every such control.
    if (root->grab(area).toImage() == before)
      unmarked << QString::fromLatin1(widget->metaObject()->className()) + " " +
                      accessibleOf(widget)->text(QAccessible::Name);
  }
  EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(", ").toStdString();
}

TEST_F(ScreenReaderPoints, MessagesAreAnnouncedAndDialogsNamedByTheirTitle) {
  // An error line of the sign-in page.
  ASSERT_TRUE(write("Email", "personne@exemple.fr"));
  ASSERT_TRUE(write("Mot de passe", "faux"));
  ASSERT_TRUE(press("SE CONNECTER"));
  // heard() holds what was announced; its last entry must also be reachable, so a reader can go
  // back to it.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return !ScreenReader::heard().isEmpty(); }));
  EXPECT_TRUE(reachable(ScreenReader::heard().last()))
      << ScreenReader::heard().join(" | ").toStdString();

  openShell();
  ASSERT_TRUE(openPaymentSheet());
  ASSERT_TRUE(UiDriver::waitUntil([&] { return topRoute() != nullptr; }));
  // The sheet's route is named by its title and reads as a dialog.
  EXPECT_EQ(accessibleOf(topRoute())->text(QAccessible::Name), "Ajouter un paiement");
  EXPECT_EQ(accessibleOf(topRoute())->role(), QAccessible::Dialog);
  // A snack bar.
  ASSERT_TRUE(choose("Sélectionner le type de paiement", "Mois unique"));
  EXPECT_TRUE(announced("Montant calculé: 1500.00 DH"));
  ASSERT_TRUE(press("Annuler", topRoute()));
  ASSERT_TRUE(noRouteOpen());
  // The card's options also hold Supprimer, whose confirmation route must be named by its title.
  ASSERT_TRUE(press("Appartement 12"));
  ASSERT_TRUE(press("Supprimer", topRoute()));
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    return topRoute() &&
           accessibleOf(topRoute())->text(QAccessible::Name) == "Confirmer la suppression";
  }));
  ASSERT_TRUE(press("Annuler", topRoute()));
  ASSERT_TRUE(noRouteOpen());
  // The result line of the settings.
  ASSERT_TRUE(press("Paramètres"));
  ASSERT_TRUE(press("Sauvegarder les Paramètres"));
  EXPECT_TRUE(announced("Paramètres du syndic sauvegardés avec succès!"));
}

TEST_F(ScreenReaderPoints, EnterAndReturnPressTheFocusedButton) {
  openShell();
  ASSERT_TRUE(press("Appartements"));
  ASSERT_TRUE(reaches("Ajouter"));
  // Return and the keypad's Enter are tried in turn; each pass cancels the route it opened so the
  // next key starts from the page.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    QWidget* add = UiDriver::findAccessible("Ajouter");
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, key);
    // Streaming the key tags a failure with the key that failed.
    ASSERT_TRUE(UiDriver::waitUntil([&] { return topRoute() != nullptr; })) << key;
    ASSERT_TRUE(press("Annuler", topRoute()));
    ASSERT_TRUE(noRouteOpen());
  }
}

}  // namespace
}  // namespace corvane::test
