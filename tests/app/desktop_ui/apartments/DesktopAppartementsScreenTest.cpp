/*
 * Exercises the apartments screen through the fixture's helpers: the order of the cards, search
 * and its two empty states, the clear and reload buttons, failed and overlapping loads, a record
 * without fields, and use through accessibility actions. Each test seeds the store, opens the
 * screen and acts through UiDriver or through the script, which can hold or fail the store's
 * queries. It then reads back the shown titles, the empty title or the screen's state. Several
 * tests add documents after the screen is open, so that only a reload can show them.
 */
#include <QAbstractButton>

#include "ApartmentsFixture.h"
#include "ui/ProgressCircle.h"

namespace corvane::test {
namespace {

using Screen = ApartmentsFixture;

TEST_F(Screen, SortsByFloorThenNumberAsNumbers) {
  // Floor, number: -1 first; 1.5, a word and null count as floor 0; 2, 9, 10; 3 before 12.
  const QList<QPair<QVariant, QVariant>> seeded = {
      {"10", "1"},  {"2", "2"},    {"9", "30"},       {"1", "12"}, {"1", "3"},
      {"1.5", "4"}, {"deux", "5"}, {QVariant(), "6"}, {"-1", "7"}, {"0", "8"}};
  // seedApartment takes the number first and then the floor. Traced order: floor -1 gives 7; the
  // floor-0 group gives 4, 5, 6, 8 by number; floor 1 gives 3 before 12 numerically; then floor 2
  // (2), floor 9 (30) and floor 10 (1), where 10 after 9 shows floors compare as numbers.
  for (const auto& [etage, numero] : seeded) seedApartment(numero, etage);
  open();
  EXPECT_EQ(shownTitles(),
            QStringList({"Appartement 7", "Appartement 4", "Appartement 5", "Appartement 6",
                         "Appartement 8", "Appartement 3", "Appartement 12", "Appartement 2",
                         "Appartement 30", "Appartement 1"}));
}

// The query is matched against the number, floor, owner and area of each apartment, and the
// matches keep the floor-then-number order.
TEST_F(Screen, SearchesNumberFloorOwnerAndAreaByLowerCasingBothSides) {
  seedApartment("10", "3", {{"proprietaire", "ALAMI"}});
  seedApartment("5", "21", {{"proprietaire", "Benani"}});
  seedApartment("7", "4", {{"proprietaire", "Élodie"}, {"surface", "120"}});
  seedApartment("8", "4", {{"proprietaire", "Karim Idrissi"}});
  open();
  struct Case {
    QString query;
    QStringList shown;
  };
  // "1" matches number 10, floor 21 and area 120, shown as floors 3, 4, 21. "karim " matches
  // because a space follows Karim in the owner's name, while "idrissi " has nothing after it.
  // "elodie" fails because lowercasing keeps the accent of Élodie.
  const Case cases[] = {
      {"1", {"Appartement 10", "Appartement 7", "Appartement 5"}},
      {"alami", {"Appartement 10"}},
      {"BEN", {"Appartement 5"}},
      {"karim ", {"Appartement 8"}},
      {"idrissi ", {}},
      {"elodie", {}},
      {"120", {"Appartement 7"}},
      {"", {"Appartement 10", "Appartement 7", "Appartement 8", "Appartement 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query.toStdString());
    search(c.query);
    EXPECT_EQ(shownTitles(), c.shown);
    // Only an empty result shows the no-result title, and that title quotes the query exactly as
    // typed.
    if (c.shown.isEmpty()) {
      EXPECT_EQ(emptyTitle(), "Aucun résultat pour \"" + c.query + "\"");
      EXPECT_NE(UiDriver::findLabel("Essayez avec d'autres mots-clés", screen), nullptr);
    }
  }
}

TEST_F(Screen, WithNoApartmentsSaysSoEvenWhileAQueryIsTyped) {
  open();
  // Even with "x" typed, an empty store shows the empty-store title rather than the no-result one.
  for (const QString& query : {QString(), QStringLiteral("x")}) {
    search(query);
    EXPECT_EQ(emptyTitle(), "Aucun appartement trouvé");
    EXPECT_NE(UiDriver::findLabel("Ajoutez votre premier appartement pour commencer", screen),
              nullptr);
  }
}

TEST_F(Screen, TheClearButtonShowsEveryApartmentAgain) {
  seedApartment("1", "1");
  seedApartment("2", "1");
  open();
  search("2");
  ASSERT_EQ(shownTitles(), QStringList({"Appartement 2"}));
  press("Effacer");
  EXPECT_EQ(searchField()->text(), "");
  EXPECT_EQ(shownTitles().size(), 2);
  // The clear button is gone once the field is empty.
  EXPECT_EQ(UiDriver::findButton("Effacer", screen), nullptr);
}

TEST_F(Screen, AReloadShowsEveryApartmentWhileTheQueryStays) {
  seedApartment("10", "1");
  seedApartment("20", "1");
  open();
  search("10");
  ASSERT_EQ(shownTitles(), QStringList({"Appartement 10"}));
  seedApartment("30", "2");
  press("Actualiser");
  // The reload shows all three apartments even though "10" stays in the field; the filter applies
  // again only at the next edit, as the "100" step shows.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return shownTitles().size() == 3; }));
  EXPECT_EQ(searchField()->text(), "10");
  UiDriver::type(searchField(), "0");  // "100": filters again
  EXPECT_EQ(shownTitles(), QStringList());
}

TEST_F(Screen, AFailedLoadKeepsTheListAndPrintsItsLine) {
  seedApartment("1", "1");
  open();
  // The failure is armed after open, so the first load succeeds and fills the list that must then
  // stay.
  script().failQueriesOf(app::collections::kApartments);
  testing::internal::CaptureStdout();
  press("Actualiser");
  ASSERT_TRUE(loaded());
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("Error loading appartements: [unavailable] offline"), std::string::npos)
      << console;
  EXPECT_EQ(shownTitles(), QStringList({"Appartement 1"}));
  // A failed load reaches the console only; no message is shown to the user.
  EXPECT_FALSE(messenger()->isShowing());
}

TEST_F(Screen, WithNobodySignedInTheSpinnerStaysUntilActualiser) {
  backend.signOut();
  open(false);
  const auto spinning = [&] {
    const auto circles = screen->findChildren<ui::ProgressCircle*>();
    return std::any_of(circles.cbegin(), circles.cend(),
                       [](ui::ProgressCircle* circle) { return circle->isVisible(); });
  };
  // Lets pending events run so that the spinner's visibility is settled before it is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(spinning());
  EXPECT_TRUE(state()._isLoading);
  press("Actualiser");
  ASSERT_TRUE(loaded());
  EXPECT_FALSE(spinning());
  EXPECT_EQ(emptyTitle(), "Aucun appartement trouvé");
}

// Two reloads are held, and the second one sees a store that also holds apartment 2, so showing
// both titles proves that the earlier result is not applied over the later one. Releasing the
// latest first already ends loading, while releasing the earlier one first leaves it on.
TEST_F(Screen, OverlappingLoadsApplyTheOneStartedLast) {
  seedApartment("1", "1");
  open();
  struct Case {
    const char* name;
    bool latestAnswersFirst;
  };
  for (const Case c : {Case{"the latest answers first", true}, Case{"in order", false}}) {
    SCOPED_TRACE(c.name);
    script().holdQueriesOf(app::collections::kApartments);
    // Held queries keep their indexes across passes, so each pass counts from the number already
    // held.
    const int before = script().heldCount();
    press("Actualiser");  // sees the store before the second apartment
    ASSERT_EQ(script().heldCount(), before + 1);
    const QString added = seedApartment("2", "1");
    press("Actualiser");
    const int first = before;
    const int latest = before + 1;
    script().release(c.latestAnswersFirst ? latest : first);
    QCoreApplication::processEvents();
    EXPECT_EQ(state()._isLoading, !c.latestAnswersFirst);
    script().release(c.latestAnswersFirst ? first : latest);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(shownTitles(), QStringList({"Appartement 1", "Appartement 2"}));
    // Removes the added apartment and reloads to a single card, so the next pass starts from the
    // same store and list as the first.
    await(backend.unrestricted().remove(app::collections::kApartments, added));
    script().holdQueriesOf(QString());
    press("Actualiser");
    ASSERT_TRUE(UiDriver::waitUntil([&] { return shownTitles().size() == 1; }));
  }
}

TEST_F(Screen, TheHeaderButtonsStayEnabledWhileALoadRuns) {
  script().holdQueriesOf(app::collections::kApartments);
  open(false);
  for (const char* text : {"Ajouter", "Actualiser"}) {
    QAbstractButton* button = UiDriver::findButton(text, screen);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled()) << text;
  }
  // Releases the held initial load so that the test ends with no query pending.
  script().release(0);
  ASSERT_TRUE(loaded());
}

TEST_F(Screen, OptionsOfARecordWithoutNumberOrFloorShowNA) {
  // An empty map stores a record with no number and no floor, which the card and its options show
  // as N/A.
  seed(app::collections::kApartments, {});
  open();
  ASSERT_EQ(shownTitles(), QStringList({"Appartement N/A"}));
  UiDriver::click(card("N/A"));
  EXPECT_NE(UiDriver::findLabel("Appartement N/A", topRoute()), nullptr);
  EXPECT_NE(UiDriver::findLabel("Étage N/A", topRoute()), nullptr);
}

// Every control of the path is named by its visible text and runs from its accessibility action.
TEST_F(Screen, EveryControlWorksFromItsAccessibilityAction) {
  seedApartment("12", "3");
  open();
  // Uses ASSERT inside a void lambda, which returns from the lambda only; the action pressed is
  // the standard press action.
  const auto act = [&](QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  };
  // Returns the first visible widget whose accessible name matches and that offers actions, so the
  // controls of closed routes are skipped. It returns a pointer, so it cannot use ASSERT and gives
  // null instead.
  const auto named = [&](const QString& name) -> QWidget* {
    for (QWidget* widget : root->findChildren<QWidget*>()) {
      if (!widget->isVisible()) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      if (accessible && accessible->text(QAccessible::Name) == name &&
          accessible->actionInterface())
        return widget;
    }
    return nullptr;
  };
  const auto shows = [&](const char* text) {
    return UiDriver::waitUntil([&] { return UiDriver::findLabel(text) != nullptr; });
  };
  act(named("Ajouter"));
  ASSERT_TRUE(shows("Ajouter un appartement"));
  for (const char* label : {"Numéro d'appartement", "Étage", "Surface (m²)", "Propriétaire",
                            "Téléphone", "Email", "Charges", "Notes"}) {
    ui::TextField* input = field(label);
    ASSERT_NE(input, nullptr) << label;
    // Each field's inner input carries its visible label as its accessible name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(input->input())->text(QAccessible::Name),
              label);
  }
  act(named("Fermer"));
  ASSERT_TRUE(noRouteOpen());
  act(named("Appartement 12"));
  ASSERT_TRUE(shows("Étage 3"));
  act(named("Supprimer"));
  ASSERT_TRUE(shows("Confirmer la suppression"));
  act(named("Annuler"));
  ASSERT_TRUE(noRouteOpen());
  // Stored behind the screen's back: only a reload can show it.
  seedApartment("14", "3");
  act(named("Actualiser"));
  EXPECT_TRUE(UiDriver::waitUntil([&] {
    return shownTitles() == QStringList({"Appartement 12", "Appartement 14"});
  }));
}

}  // namespace
}  // namespace corvane::test
