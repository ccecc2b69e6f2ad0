// The application's screens, unchanged, on the cloud backend: the accounts emulator signs the
// user in, and the records land in the Firestore emulator under the project's security rules.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

#include "AuthEmulator.h"
#include "FirestoreEmulator.h"
#include "ScriptedService.h"
#include "TcpGate.h"
#include "TestClock.h"
#include "TestDesktop.h"
#include "UiDriver.h"
#include "Waiting.h"
#include "cloud/CloudAuthentication.h"
#include "cloud/CloudDocumentDatabase.h"
#include "desktop_ui/DesktopMainNavigation.h"
#include "desktop_ui/dashboard/DesktopStatCard.h"
#include "local/LocalCloudApp.h"
#include "main/CorvaneApp.h"
#include "main/LoginScreen.h"
#include "services/AppServices.h"
#include "ui/ModalRoute.h"
#include "ui/Navigator.h"
#include "ui/SnackBarMessenger.h"
#include "ui/TextField.h"

namespace corvane::app {
namespace {

using platform::cloud::CloudAuthentication;
using platform::cloud::CloudDocumentDatabase;
using platform::cloud::CloudProject;
using platform::cloud::testing::AuthEmulator;
using platform::cloud::testing::FirestoreEmulator;
using platform::cloud::testing::ScriptedService;
using platform::cloud::testing::ServiceAnswer;
using platform::cloud::testing::ServiceRequest;
using platform::cloud::testing::TcpGate;
using platform::contract::await;
using test::UiDriver;

// Each step here waits on a round of requests to the emulators, whose first answers can be slow
// while the rest of the suite keeps the machine busy.
constexpr std::chrono::seconds kServiceWait{30};

// Runs the real CorvaneApp on cloud clients aimed at the shared accounts and Firestore emulators;
// each test starts from emptied emulators with the app at its sign-in page. Helpers drive the
// screens through UiDriver, and owner_ reads and seeds documents apart from the app's own client.
class CloudBackendEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both emulators are emptied so no account or document of an earlier test is seen.
    firestore_.clear();
    accounts_.clear();
    // The accounts emulator's project with the Firestore endpoint of the document emulator, so one
    // project reaches both.
    CloudProject project = accounts_.project();
    project.endpoints.firestore = firestore_.project().endpoints.firestore;
    startApp(project);
  }

  void TearDown() override {
    // The app goes before the services are emptied, so no screen outlives the clients it uses.
    root_.reset();
    installServices({});
  }

  // The application on the cloud clients of `project`, at its sign-in page.
  void startApp(const CloudProject& project, std::function<QString()> cacheFolder = {}) {
    // Any earlier app goes first, so only one instance uses the services about to be replaced.
    root_.reset();
    // Authentication takes its time from the test clock, which lets a test move past a token's
    // lifetime.
    auth_ = std::make_shared<CloudAuthentication>(project, clock_);
    // The database's requests go through auth_; the offline test passes a cache folder so records
    // stay shown while the service is cut off.
    database_ = std::make_shared<CloudDocumentDatabase>(project, auth_, cacheFolder);
    AppServices installed;
    installed.auth = auth_;
    installed.database = database_;
    installed.cloudApp = std::make_shared<platform::local::LocalCloudApp>();
    installServices(std::move(installed));
    // The desktop's documents folder is the temporary dir, where the payment test finds the
    // receipt PDF.
    desktop_ = test::TestDesktop::install(documents_.path());
    root_ = std::make_unique<CorvaneApp>();
    root_->resize(1280, 720);
    // An ASSERT inside this void helper only returns from startApp; the calling test goes on.
    ASSERT_TRUE(UiDriver::showActive(root_.get()));
  }

  // Null while the navigator's current page is not the main navigation, as on the sign-in page;
  // tests use this to tell signed in from not.
  DesktopMainNavigation* shell() const {
    return qobject_cast<DesktopMainNavigation*>(root_->navigator()->currentPage());
  }

  // Signs out after creating the account, so the app stays at its sign-in page and the test signs
  // in through the screens.
  platform::AuthUser createAccount() {
    const platform::AuthUser user =
        await(auth_->createUserWithEmailAndPassword("syndic@exemple.fr", "secret1"));
    await(auth_->signOut());
    return user;
  }

  void signInOnThePage(const QString& email, const QString& password) {
    UiDriver::type(UiDriver::findField("Email", root_.get()), email);
    UiDriver::type(UiDriver::findField("Mot de passe", root_.get()), password);
    UiDriver::click(UiDriver::findButton("SE CONNECTER", root_.get()));
  }

  void signInToTheShell() {
    signInOnThePage("syndic@exemple.fr", "secret1");
    // Waits up to kServiceWait, since sign-in takes a round of requests to the emulators.
    ASSERT_TRUE(UiDriver::waitUntil([&] { return shell() != nullptr; }, kServiceWait));
  }

  void saveSyndicNameOnTheSettingsPage(const QString& syndicName) {
    UiDriver::click(UiDriver::findButton("Paramètres", root_.get()));
    ui::TextField* name = nullptr;
    ASSERT_TRUE(UiDriver::waitUntil(
        [&] { return (name = UiDriver::findField("Nom du Syndic", root_.get())) != nullptr; },
        kServiceWait));
    UiDriver::type(name, syndicName);
    // The save's outcome is not awaited here; each caller waits for its own success or error line.
    UiDriver::click(UiDriver::findButton("Sauvegarder les Paramètres", root_.get()));
  }

  // An apartment of the user's as the screens store it, written past the rules.
  QString seedApartment(const QString& userId, const QString& numero, const QString& etage,
                        const QString& proprietaire) {
    // Written through owner_, whose owner tokens get past the security rules; charges of 1500 give
    // the amount the payment sheet works out. Returns the new document's id.
    return await(owner_.add("apartments", {{"numero", numero},
                                           {"etage", etage},
                                           {"proprietaire", proprietaire},
                                           {"charges", "1500"},
                                           {"userId", userId}}));
  }

  // Waits until the dashboard's four cards show `values`.
  bool dashboardShows(const QStringList& values) const {
    // The visible card values are compared in order, so both the number of cards and each value
    // must match.
    return UiDriver::waitUntil([&] { return dashboardCards() == values; }, kServiceWait);
  }

  QVariantMap stored(const QString& collection, const QString& id) {
    // Read through owner_ rather than the app's client, so the check is on what the emulator
    // holds.
    return await(owner_.get(collection, id)).data;
  }

  QList<platform::DocumentSnapshot> storedOf(const QString& collection, const QString& userId) {
    // All documents of the collection whose userId field is the given one.
    return await(owner_.runQuery(platform::Query{collection, {}, {}}.where("userId", userId)))
        .documents;
  }

  void press(const QString& text, QWidget* within) {
    QAbstractButton* button = nullptr;
    // Buttons can appear only after a service round, hence the long wait; the streamed text names
    // the failing press.
    ASSERT_TRUE(UiDriver::waitUntil(
        [&] { return (button = UiDriver::findButton(text, within)) != nullptr; }, kServiceWait))
        << text.toStdString();
    UiDriver::click(button);
  }

  // Null when no modal route is open over the navigator.
  ui::ModalRoute* topRoute() const { return ui::ModalRoute::topmostOver(root_->navigator()); }

  // Opens a selector of the open sheet and taps one of its picker's entries.
  void choose(const QString& selector, const QString& entry) {
    ui::ModalRoute* sheet = topRoute();
    QAbstractButton* field = UiDriver::findButton(selector, sheet);
    ASSERT_NE(field, nullptr) << selector.toStdString();
    UiDriver::click(field);
    // Route changes need no service round, so the default wait is used here.
    ASSERT_TRUE(UiDriver::waitUntil([&] { return topRoute() != sheet; }));
    press(entry, topRoute());
    // The field reading the entry confirms the choice reached the sheet, not only that the picker
    // closed.
    ASSERT_TRUE(UiDriver::waitUntil([&] { return topRoute() == sheet && field->text() == entry; }))
        << entry.toStdString();
  }

  // The widget that screen readers know by `name`, among those shown.
  QWidget* shownNamed(const QString& name) const {
    // The first shown widget in child order with that accessible name, or null.
    for (QWidget* widget : root_->findChildren<QWidget*>()) {
      if (widget->isVisible() && widget->accessibleName() == name) return widget;
    }
    return nullptr;
  }

  // The values of the dashboard's four cards, once loaded.
  QStringList dashboardCards() const {
    QStringList values;
    // Before the shell exists the list is empty, which never equals expected values, so the waits
    // keep polling.
    if (!shell()) return values;
    for (auto* card : shell()->findChildren<DesktopStatCard*>()) {
      if (card->isVisible()) values << card->value();
    }
    return values;
  }

  FirestoreEmulator& firestore_ = FirestoreEmulator::instance();
  AuthEmulator& accounts_ = AuthEmulator::instance();
  CloudDocumentDatabase owner_{firestore_.project(), FirestoreEmulator::ownerTokens()};
  std::shared_ptr<test::TestClock> clock_ =
      std::make_shared<test::TestClock>(QDateTime::currentDateTime());
  QTemporaryDir documents_;
  std::shared_ptr<CloudAuthentication> auth_;
  std::shared_ptr<CloudDocumentDatabase> database_;
  std::shared_ptr<test::TestDesktop> desktop_;
  std::unique_ptr<CorvaneApp> root_;
};

TEST_F(CloudBackendEndToEndTest, SignInWritesTheProfileAndTheSettingsPageSavesTheDetails) {
  const platform::AuthUser user = createAccount();

  signInToTheShell();
  // Read as soon as the shell shows, so the profile is expected in place by then.
  const QVariantMap profile = stored("users", user.uid);
  EXPECT_EQ(profile.value("email"), QVariant("syndic@exemple.fr"));
  EXPECT_TRUE(platform::isTimestamp(profile.value("createdAt")));

  saveSyndicNameOnTheSettingsPage("Syndic Al Amal");
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] {
        return UiDriver::findLabel("Paramètres du syndic sauvegardés avec succès!", root_.get());
      },
      kServiceWait));
  EXPECT_EQ(stored("users", user.uid).value("syndicName"), QVariant("Syndic Al Amal"));
  // The email survives saving the name, so the save adds to the profile rather than replacing it.
  EXPECT_EQ(stored("users", user.uid).value("email"), QVariant("syndic@exemple.fr"));
}

TEST_F(CloudBackendEndToEndTest, APaymentEnteredOnTheSheetIsStoredPrintedAndCountedByTheDashboard) {
  const platform::AuthUser user = createAccount();
  const QString apartmentId = seedApartment(user.uid, "12", "3", "Alami");
  signInToTheShell();
  // One apartment and no payment give 1, 1, 0 and 0.00 Dh; after the payment the last two become 1
  // and 1500.00 Dh.
  ASSERT_TRUE(dashboardShows(QStringList{"1", "1", "0", "0.00 Dh"}))
      << dashboardCards().join(", ").toStdString();

  UiDriver::click(UiDriver::findButton("Appartements", root_.get()));
  QWidget* card = nullptr;
  ASSERT_TRUE(
      UiDriver::waitUntil([&] { return (card = shownNamed("Appartement 12")); }, kServiceWait));
  UiDriver::click(card);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return topRoute() != nullptr; }));
  press("Paiements", topRoute());
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return topRoute() && UiDriver::findButton("Enregistrer", topRoute()); }));
  choose("Sélectionner le type de paiement", "Mois unique");
  choose("Sélectionner le mois", "Mars");
  choose("Sélectionner l'année", QString::number(QDate::currentDate().year()));
  choose("Sélectionner la méthode de paiement", "Espèces");
  ui::SnackBarMessenger* messenger = ui::SnackBarMessenger::of(shell());
  messenger->clear();  // the computed amount's message would hold back the save's
  press("Enregistrer", topRoute());
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return messenger->currentText() == "Paiement et reçu PDF créés avec succès!"; },
      kServiceWait))
      << messenger->currentText().toStdString();

  // Queried by userId through owner_; exactly one payment and one receipt means the save wrote
  // each once.
  const QList<platform::DocumentSnapshot> payments = storedOf("payments", user.uid);
  ASSERT_EQ(payments.size(), 1);
  const QVariantMap payment = payments.first().data;
  EXPECT_EQ(payment.value("montant"), QVariant("1500.00"));
  // The month is stored as its two-digit number: Mars gives 03.
  EXPECT_EQ(payment.value("mois"), QVariant("03"));
  EXPECT_EQ(payment.value("methode"), QVariant("Espèces"));
  EXPECT_EQ(payment.value("appartementId"), QVariant(apartmentId));
  EXPECT_TRUE(platform::isTimestamp(payment.value("createdAt")));
  const QList<platform::DocumentSnapshot> receipts = storedOf("receipts", user.uid);
  ASSERT_EQ(receipts.size(), 1);
  const QVariantMap receipt = receipts.first().data;
  EXPECT_EQ(receipt.value("paymentId"), QVariant(payments.first().id));
  EXPECT_EQ(receipt.value("appartementInfo"), QVariant("Appartement 12 - Alami"));
  const QString number = receipt.value("receiptNumber").toString();
  // The receipt is named recu_ plus its number in the documents folder, and must begin with the
  // five-byte PDF signature.
  QFile pdf(documents_.filePath("recu_" + number + ".pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pdf.fileName().toStdString();
  EXPECT_TRUE(pdf.read(5) == "%PDF-");

  // The sheet is still open after the save, so it is cancelled before going back to the dashboard.
  press("Annuler", topRoute());
  ASSERT_TRUE(UiDriver::waitUntil([&] { return topRoute() == nullptr; }));
  UiDriver::click(UiDriver::findButton("Tableau de bord", root_.get()));
  ASSERT_TRUE(dashboardShows(QStringList{"1", "1", "1", "1500.00 Dh"}))
      << dashboardCards().join(", ").toStdString();
  // The dashboard lists the new receipt by its number.
  EXPECT_TRUE(UiDriver::waitUntil(
      [&] { return UiDriver::findLabel("Reçu N° " + number, shell()) != nullptr; }, kServiceWait));
}

// While the service cannot be reached, the screens show what they last received and the shell
// says since when; a save fails at once with the offline message and changes nothing. Once the
// service is back, the line goes and the screens follow it again.
TEST_F(CloudBackendEndToEndTest, OfflineTheScreensShowTheCachedRecordsAndASaveFailsAtOnce) {
  // The gate sits between the app and Firestore, so shutting it cuts the app off while the
  // emulator keeps its data.
  TcpGate gate(firestore_.port());
  QTemporaryDir cache;
  CloudProject project = accounts_.project();
  project.endpoints.firestore = gate.host();
  startApp(project, [&cache] { return cache.path(); });
  // The account is made after startApp, since createAccount uses the auth_ that startApp created.
  const platform::AuthUser user = createAccount();
  seedApartment(user.uid, "12", "3", "Alami");
  signInToTheShell();
  ASSERT_TRUE(dashboardShows(QStringList{"1", "1", "0", "0.00 Dh"}));
  // The shell's offline line stays hidden while the service answers.
  const QLabel* line = shell()->offlineLabel();
  EXPECT_FALSE(line->isVisible());

  gate.shut();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return line->isVisible(); }, kServiceWait));
  // Only the line's start is compared; its end gives the time of the last connection, which
  // varies.
  EXPECT_TRUE(line->text().startsWith(
      "Hors connexion : les données affichées sont celles de la dernière connexion, le "))
      << line->text().toStdString();
  UiDriver::click(UiDriver::findButton("Appartements", root_.get()));
  EXPECT_TRUE(UiDriver::waitUntil([&] { return shownNamed("Appartement 12"); }, kServiceWait));
  UiDriver::click(UiDriver::findButton("Tableau de bord", root_.get()));
  EXPECT_TRUE(dashboardShows(QStringList{"1", "1", "0", "0.00 Dh"}))
      << dashboardCards().join(", ").toStdString();

  saveSyndicNameOnTheSettingsPage("Syndic Al Amal");
  // One second only: offline, the save must fail at once rather than after waiting on the service.
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] {
        return UiDriver::findLabel(
            "Erreur lors de la sauvegarde: [unavailable] Hors connexion : le service est "
            "injoignable, la modification n'a pas été enregistrée. Réessayez une fois la "
            "connexion rétablie.",
            root_.get());
      },
      std::chrono::seconds(1)));
  // The stored profile has no syndicName, so nothing of the failed save reached the emulator.
  EXPECT_FALSE(stored("users", user.uid).contains("syndicName"));

  gate.open();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return !line->isVisible(); }, kServiceWait));
  // Apartment 14 is stored only after reconnection, so seeing it proves the screens follow the
  // service again and not just the cache.
  seedApartment(user.uid, "14", "4", "Bennani");
  UiDriver::click(UiDriver::findButton("Appartements", root_.get()));
  EXPECT_TRUE(UiDriver::waitUntil([&] { return shownNamed("Appartement 14"); }, kServiceWait));
}

TEST_F(CloudBackendEndToEndTest, AWrongPasswordShowsTheEmbeddedBackendsMessage) {
  createAccount();

  signInOnThePage("syndic@exemple.fr", "wrong-password");
  EXPECT_TRUE(UiDriver::waitUntil(
      [&] { return UiDriver::findLabel("Adresse e-mail ou mot de passe incorrect.", root_.get()); },
      kServiceWait));
  // A refused sign-in never opens the shell.
  EXPECT_EQ(shell(), nullptr);
}

TEST_F(CloudBackendEndToEndTest, ASessionThatTheServiceEndsLeadsBackToTheSignInPage) {
  createAccount();
  signInToTheShell();

  // The account goes; an hour on, the next request needs a renewed token, which is refused.
  accounts_.clear();
  // 56 minutes in microseconds is 56 × 60 × 1,000,000 = 3,360,000,000, beyond 32 bits, hence the
  // qint64.
  clock_->advanceMicroseconds(qint64(56) * 60 * 1000000);
  // Opening the settings makes a request, which needs the renewed token.
  UiDriver::click(UiDriver::findButton("Paramètres", root_.get()));
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return qobject_cast<LoginScreen*>(root_->navigator()->currentPage()) != nullptr; },
      kServiceWait));
  // Depth 1 leaves the sign-in page as the only page, with the shell gone.
  EXPECT_EQ(root_->navigator()->depth(), 1);
  EXPECT_FALSE(auth_->currentUser());
}

TEST_F(CloudBackendEndToEndTest, AWrongApiKeyIsToldAtTheFirstSignIn) {
  // Google's front end answers a wrong key so, before the accounts service sees the request.
  ScriptedService frontEnd([](const ServiceRequest&) {
    return ServiceAnswer{
        400, R"({"error":{"code":400,"message":"API key not valid. Please pass a valid API key.",)"
             R"("status":"INVALID_ARGUMENT","details":[{"@type":"type.googleapis.com/google.rpc.)"
             R"(ErrorInfo","reason":"API_KEY_INVALID","domain":"googleapis.com"}]}})"};
  });
  CloudProject project = accounts_.project();
  project.endpoints.identityToolkit = frontEnd.host() + "/identitytoolkit.googleapis.com";
  startApp(project);

  signInOnThePage("syndic@exemple.fr", "secret1");
  EXPECT_TRUE(UiDriver::waitUntil(
      [&] {
        return UiDriver::findLabel(
            "Le service de connexion refuse la clé d'API de cette installation de Corvane. "
            "Contactez la personne qui l'a configurée.",
            root_.get());
      },
      kServiceWait));
  EXPECT_EQ(shell(), nullptr);
  // A single request shows the sign-in is not retried; its target carries the project's key.
  ASSERT_EQ(frontEnd.requests().size(), 1);
  EXPECT_TRUE(frontEnd.requests().first().target.contains("key=demo-key"));
}

}  // namespace
}  // namespace corvane::app
