/*
 * Tests the apartment card's status line, texts and taps through the shared apartments fixture,
 * which opens the real shell over the embedded store. Records are seeded before open() so the
 * first grid load sees them, and cards are then found by their accessible name. The payment lookup
 * finishes later than the card is built, so status checks poll with UiDriver::waitUntil. script()
 * wraps the store in a ScriptedDatabase that can fail or count payment queries.
 */
#include "ApartmentsFixture.h"

namespace corvane::test {
namespace {

using Card = ApartmentsFixture;

TEST_F(Card, ShowsTheLatestPaymentByYearThenMonth) {
  struct Case {
    const char* name;
    QList<QPair<QVariant, QVariant>> payments;  // mois, annee
    QString status;
  };
  // By the expected texts: 11 2025 beats 03 2025 and 12 2024 (year first, then month); "Novembre"
  // ranks above "10" in the same year; the integer 2026 beats the text "2025"; and a year of "deux
  // mille" loses to 2020.
  const Case cases[] = {
      {"this year's November",
       {{"12", "2024"}, {"03", "2025"}, {"11", "2025"}},
       "Dernier paiement: 11 2025"},
      {"a French month name",
       {{"10", "2025"}, {"Novembre", "2025"}},
       "Dernier paiement: Novembre 2025"},
      {"an integer year", {{"12", "2025"}, {"01", 2026}}, "Dernier paiement: 01 2026"},
      {"a year that is not a number",
       {{"05", "deux mille"}, {"01", "2020"}},
       "Dernier paiement: 01 2020"},
      {"no payments", {}, "Aucun paiement"},
  };
  // Apartments are numbered 1, 2, … in case order, so the second loop finds each case's card by
  // the same number; both loops must walk the cases in one order.
  int number = 0;
  for (const Case& c : cases) {
    const QString id = seedApartment(QString::number(++number), "1");
    for (const auto& [mois, annee] : c.payments) seedPayment(id, mois, annee);
  }
  open();
  number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::AnimatedApartmentCard* shown = card(QString::number(++number));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(UiDriver::waitUntil([&] { return shown->statusText() == c.status; }))
        << shown->statusText().toStdString();
  }
}

TEST_F(Card, AFailedLookupKeepsAucunPaiementAndPrintsItsLine) {
  seedPayment(seedApartment("1", "1"), "01", "2025");
  // Every payment query now fails. The capture starts before open() so the error line printed
  // during the first load is caught.
  script().failQueriesOf(app::collections::kPayments);
  testing::internal::CaptureStdout();
  open();
  ASSERT_TRUE(
      UiDriver::waitUntil([&] { return script().queriesOf(app::collections::kPayments) == 1; }));
  // One pass over pending events lets the failure's handling run before the captured output is
  // read.
  QCoreApplication::processEvents();
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("Error loading last payment: [unavailable] offline"), std::string::npos)
      << console;
  EXPECT_EQ(card("1")->statusText(), "Aucun paiement");
}

TEST_F(Card, WithoutAnIdOrAUserItLooksNothingUp) {
  struct Case {
    QVariantMap apartment;
    QString userId;
  };
  // The first record has no "id" key, and the second has an id but an empty user id; neither may
  // start a lookup.
  const Case cases[] = {{{{"numero", "1"}}, user.uid}, {{{"numero", "1"}, {"id", "x"}}, QString()}};
  for (const Case& c : cases) {
    // Built directly rather than through the grid, so only the constructor's own behaviour is
    // checked.
    app::AnimatedApartmentCard shown(c.apartment, c.userId, {});
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.statusText(), "Aucun paiement");
  }
}

// A search changes which apartment fills each grid position, so a status tied to a position rather
// than to its apartment would show on the wrong card.
TEST_F(Card, EachCardKeepsItsOwnStatusWhenASearchReordersTheGrid) {
  seedPayment(seedApartment("1", "1"), "01", "2025");
  seedApartment("2", "2");
  seedPayment(seedApartment("3", "3"), "05", "2025");
  open();
  ASSERT_TRUE(
      UiDriver::waitUntil([&] { return card("3")->statusText() == "Dernier paiement: 05 2025"; }));
  struct Case {
    QString query;
    QStringList shown;
  };
  const QHash<QString, QString> statusOf = {{"Appartement 1", "Dernier paiement: 01 2025"},
                                            {"Appartement 2", "Aucun paiement"},
                                            {"Appartement 3", "Dernier paiement: 05 2025"}};
  for (const Case& c : {Case{"3", {"Appartement 3"}}, Case{"2", {"Appartement 2"}},
                        Case{"", {"Appartement 1", "Appartement 2", "Appartement 3"}}}) {
    search(c.query);
    ASSERT_EQ(shownTitles(), c.shown);
    for (const QString& title : c.shown) {
      // mid(12) drops "Appartement " (eleven letters and a space), so "Appartement 3" gives the
      // number "3" that card() expects.
      app::AnimatedApartmentCard* shown = card(title.mid(12));
      EXPECT_TRUE(UiDriver::waitUntil([&] { return shown->statusText() == statusOf.value(title); }))
          << title.toStdString() << ": " << shown->statusText().toStdString();
    }
  }
}

TEST_F(Card, ShowsItsRecordWithTheFallbacksOfMissingValues) {
  seedApartment("12", "3", {{"proprietaire", "Alami"}});
  // Seeded raw with no numero and no proprietaire, so its card is found as "N/A" and shows "Non
  // assigné".
  seed(app::collections::kApartments, {{"etage", "4"}});
  open();
  for (const char* text : {"Appartement 12", "Étage 3", "Alami", "Actif"})
    EXPECT_NE(UiDriver::findLabel(text, card("12")), nullptr) << text;
  for (const char* text : {"Appartement N/A", "Étage 4", "Non assigné", "Actif"})
    EXPECT_NE(UiDriver::findLabel(text, card("N/A")), nullptr) << text;
}

TEST_F(Card, ACardMadeAgainAfterASearchShowsItsStatusWithoutLookingItUpAgain) {
  seedPayment(seedApartment("1", "1"), "01", "2025");
  seedApartment("2", "2");
  // Called before open() so the wrapped store counts the payment queries of the first load too.
  script();
  open();
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    // Two queries, one per apartment, mean both lookups have finished; card 1 having a payment
    // label shows its result arrived.
    return script().queriesOf(app::collections::kPayments) == 2 && card("1") && card("2") &&
           card("1")->lastPaymentLabel() && card("2")->statusText() == "Aucun paiement";
  }));
  search("2");
  ASSERT_EQ(card("1"), nullptr);
  search("");
  for (const auto& [numero, status] :
       {std::pair{"1", "Dernier paiement: 01 2025"}, std::pair{"2", "Aucun paiement"}}) {
    ASSERT_NE(card(numero), nullptr) << numero;
    // Read without waiting: a card made again must show its status as soon as it exists.
    EXPECT_EQ(card(numero)->statusText(), status);
  }
  // Gives any new lookup a chance to start before the count is checked; it must still be two.
  QCoreApplication::processEvents();
  EXPECT_EQ(script().queriesOf(app::collections::kPayments), 2);
}

TEST_F(Card, TheTitleGlowsBlueAroundItsTextOnly) {
  seedApartment("12", "3");
  open();
  app::AnimatedApartmentCard* shown = card("12");
  QLabel* title = UiDriver::findLabel("Appartement 12", shown);
  ASSERT_NE(title, nullptr);
  const QImage drawn = root->window()->grab().toImage();
  const QPoint origin = title->mapTo(root->window(), QPoint(0, 0));
  // Just above the first letters, and as high at the far end of the title's row, past the text.
  const QColor nearText = drawn.pixelColor(origin + QPoint(6, 2));
  const QColor pastText = drawn.pixelColor(origin + QPoint(title->width() - 4, 2));
  // Blue minus red above the first letters must exceed the same measure past the text by more than
  // 8.
  EXPECT_GT(nearText.blue() - nearText.red(), pastText.blue() - pastText.red() + 8)
      << nearText.name().toStdString() << " " << pastText.name().toStdString();
}

TEST_F(Card, ATapOpensTheOptionsOnceAndACancelledPressOpensNothing) {
  seedApartment("12", "3");
  open();
  app::AnimatedApartmentCard* shown = card("12");
  // Pressing inside at (10, 10) and releasing outside at (-20, -20) cancels the press, so no route
  // may open.
  QTest::mousePress(shown, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(shown, QPoint(-20, -20));
  QTest::mouseRelease(shown, Qt::LeftButton, {}, QPoint(-20, -20));
  EXPECT_EQ(topRoute(), nullptr);
  UiDriver::click(shown);
  ASSERT_NE(topRoute(), nullptr);
  // One click must open exactly one route, the options sheet holding the "Paiements" button.
  EXPECT_EQ(ui::ModalRoute::openOver(root->navigator()).size(), 1);
  EXPECT_NE(UiDriver::findButton("Paiements", topRoute()), nullptr);
}

}  // namespace
}  // namespace corvane::test
