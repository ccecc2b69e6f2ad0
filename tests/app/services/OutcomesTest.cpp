/*
 * Checks Outcomes, which reports results through the snack bar of the page it was made for.
 * Successes and brief successes show on green and failures on red. A CloudError is appended as
 * "[code] message" and other exceptions by their text, while warnings use a third colour.
 * successWithOpen adds an "OUVRIR" action that runs the given callback and dismisses the bar. The
 * fixture pushes a screen onto a Navigator in an active window, and an Outcomes kept after that
 * screen is deleted shows nothing.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <functional>
#include <stdexcept>

#include "UiDriver.h"
#include "platform/CloudError.h"
#include "services/Outcomes.h"
#include "ui/MaterialIcons.h"
#include "ui/Navigator.h"
#include "ui/SnackBarMessenger.h"

namespace corvane::app {
namespace {

using test::UiDriver;

class OutcomesTest : public testing::Test {
 protected:
  QWidget window;
  // Member initialisers run before the constructor body, so navigator and screen exist when push
  // is called.
  ui::Navigator* navigator = new ui::Navigator(&window);
  QWidget* screen = new QWidget();

  OutcomesTest() {
    window.resize(800, 500);
    navigator->push(screen);
    UiDriver::showActive(&window);
  }

  ui::SnackBarMessenger* messenger() { return ui::SnackBarMessenger::of(screen); }

  // The background is the pixel at (2, 2) of the grabbed bar. With no bar showing it returns an
  // invalid QColor, so the colour check fails instead of dereferencing null.
  QColor shownBackground() {
    QWidget* view = messenger()->currentView();
    return view ? view->grab().toImage().pixelColor(2, 2) : QColor();
  }
};

struct OutcomeCase {
  const char* name;
  std::function<void(const Outcomes&)> report;
  QString text;
  QColor background;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class OutcomeKindTest : public OutcomesTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeKindTest, ShowsTheTextOnItsColour) {
  GetParam().report(Outcomes::of(screen));
  ASSERT_NE(UiDriver::findLabel(GetParam().text), nullptr)
      << messenger()->currentText().toStdString();
  EXPECT_EQ(shownBackground(), GetParam().background);
}

const QColor kGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kRed = QColor::fromRgba(0xFFF44336);

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutcomeKindTest,
    testing::Values(
        OutcomeCase{"Success", [](const Outcomes& o) { o.success("Appartement ajouté"); },
                    "Appartement ajouté", kGreen},
        OutcomeCase{"BriefSuccess",
                    [](const Outcomes& o) { o.briefSuccess("Montant calculé: 1500.00 DH"); },
                    "Montant calculé: 1500.00 DH", kGreen},
        OutcomeCase{"Refusal", [](const Outcomes& o) { o.failure("Champ requis"); }, "Champ requis",
                    kRed},
        OutcomeCase{"CloudFailure",
                    [](const Outcomes& o) {
                      // The CloudError's code and message follow the prefix as "[not-found] No
                      // document to update".
                      o.failure("Erreur lors de la suppression: ",
                                platform::CloudError("not-found", "No document to update"));
                    },
                    "Erreur lors de la suppression: [not-found] No document to update", kRed},
        OutcomeCase{
            "OtherFailure",
            [](const Outcomes& o) { o.failure("Erreur: ", std::runtime_error("disque plein")); },
            "Erreur: disque plein", kRed},
        OutcomeCase{"PaymentWithoutPdf",
                    [](const Outcomes& o) {
                      o.warning(
                          "Paiement enregistré avec succès! (Erreur lors de la création du PDF)");
                    },
                    "Paiement enregistré avec succès! (Erreur lors de la création du PDF)",
                    QColor::fromRgba(0xFFFF9800)}),
    [](const auto& info) { return std::string(info.param.name); });

// One click runs the callback exactly once and closes the bar.
TEST_F(OutcomesTest, ASuccessWithAFileOffersToOpenItFromItsAction) {
  int opened = 0;
  Outcomes::of(screen).successWithOpen("Reçu PDF généré avec succès!",
                                       ui::MaterialIcons::pictureAsPdf, [&] { ++opened; });
  EXPECT_EQ(shownBackground(), kGreen);
  QAbstractButton* open = UiDriver::findButton("OUVRIR");
  ASSERT_NE(open, nullptr);
  UiDriver::click(open);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(messenger()->isShowing());
}

TEST_F(OutcomesTest, NothingShowsOnceThePageIsGone) {
  const Outcomes outcomes = Outcomes::of(screen);
  // Removing every page and then flushing DeferredDelete events really destroys the screen before
  // the late report.
  navigator->pushAndRemoveAll(new QWidget());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  outcomes.failure("trop tard");
  EXPECT_EQ(UiDriver::findLabel("trop tard"), nullptr);
}

}  // namespace
}  // namespace corvane::app
