// Which user id the settings section edits, and its error view when there is none.

#include "SettingsFixture.h"
#include "settings_page/SettingsPage.h"
#include "ui/IconLabel.h"

using corvane::app::SettingsPage;
using corvane::test::SettingsFixture;
using corvane::test::UiDriver;

namespace {

// The error view's text, also checked to be absent whenever a settings page was built.
const QString kNoUser = QStringLiteral("Erreur: Utilisateur non authentifié");
const QString kSave = QStringLiteral("Sauvegarder les Paramètres");

// The three outcomes a case can assert: a page editing the signed-in account's uid, a page editing
// the map's uid, or the error view with no page at all.
enum class Expect { SignedInId, MapId, ErrorView };

// Each case sets two inputs: whether the fixture's sign-in is undone before the section is shown,
// and the profile map's uid, where an engaged but null QVariant still puts a `uid` key in the map.
struct IdCase {
  const char* what;
  bool signedIn;
  std::optional<QVariant> mapUid;  // absent: no `uid` key in the profile map
  Expect expect;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.what; }

using DesktopParametresScreenTest = SettingsFixture;

// Parameterised over IdCase; each case builds its own profile map before the section is shown.
class UserIdResolution : public SettingsFixture, public testing::WithParamInterface<IdCase> {};

}  // namespace

TEST_P(UserIdResolution, PrefersTheSignedInUserThenTheMapsUid) {
  const IdCase& c = GetParam();
  // The fixture signs in from its constructor, so only the signed-out cases need a call here.
  if (!c.signedIn) backend.signOut();
  // The e-mail is present in every case so that only the uid varies between them.
  QVariantMap userData{{QStringLiteral("email"), account.email}};
  if (c.mapUid) userData.insert(QStringLiteral("uid"), *c.mapUid);
  showSection(userData);

  // A null result means no SettingsPage was built, which is how the error view is told apart from
  // a page.
  const auto* page = screen->findChild<SettingsPage*>();
  switch (c.expect) {
    case Expect::SignedInId:
      ASSERT_NE(page, nullptr) << c.what;
      // Signed in, the account's uid wins even over a different map uid such as "autre".
      EXPECT_EQ(page->uid(), account.uid) << c.what;
      break;
    case Expect::MapId:
      ASSERT_NE(page, nullptr) << c.what;
      // The map's uid is used only when signed out, e.g. "du-profil" becomes the page's uid.
      EXPECT_EQ(page->uid(), c.mapUid->toString()) << c.what;
      break;
    case Expect::ErrorView:
      EXPECT_EQ(page, nullptr) << c.what;
      EXPECT_NE(UiDriver::findLabel(kNoUser, screen), nullptr) << c.what;
      EXPECT_EQ(UiDriver::findButton(kSave, screen), nullptr) << c.what;
      EXPECT_EQ(UiDriver::findLabel(QStringLiteral("Paramètres"), screen), nullptr) << c.what;
      break;
  }
  // Both page outcomes share these checks: the section title and save button are shown and the
  // error text is not.
  if (c.expect != Expect::ErrorView) {
    EXPECT_EQ(UiDriver::findLabel(kNoUser, screen), nullptr) << c.what;
    EXPECT_NE(UiDriver::findLabel(QStringLiteral("Paramètres"), screen), nullptr) << c.what;
    EXPECT_NE(UiDriver::findButton(kSave, screen), nullptr) << c.what;
  }
}

// The last three cases show that an absent key, a null QVariant and an empty string all lead to
// the error view when signed out; the lambda names each test after its `what`.
INSTANTIATE_TEST_SUITE_P(
    Settings, UserIdResolution,
    testing::Values(
        IdCase{"SignedInNoUid", true, std::nullopt, Expect::SignedInId},
        IdCase{"SignedInAnotherUid", true, QVariant(QStringLiteral("autre")), Expect::SignedInId},
        IdCase{"SignedOutUid", false, QVariant(QStringLiteral("du-profil")), Expect::MapId},
        IdCase{"SignedOutNoUid", false, std::nullopt, Expect::ErrorView},
        IdCase{"SignedOutNullUid", false, QVariant(), Expect::ErrorView},
        IdCase{"SignedOutEmptyUid", false, QVariant(QString()), Expect::ErrorView}),
    [](const testing::TestParamInfo<IdCase>& info) { return std::string(info.param.what); });

TEST_F(DesktopParametresScreenTest, ErrorViewShowsTheIconInRedOverTheTextInRedAccent) {
  backend.signOut();
  showSection({{QStringLiteral("email"), account.email}});
  const QLabel* text = UiDriver::findLabel(kNoUser, screen);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->palette().color(text->foregroundRole()), QColor::fromRgba(0xFFFF5252));
  const auto icons = screen->findChildren<corvane::ui::IconLabel*>();
  // Exactly one icon is required, which also makes icons.first() valid below.
  ASSERT_EQ(icons.size(), 1);
  EXPECT_EQ(icons.first()->icon().color, QColor::fromRgba(0xFFF44336));
  // Both top-left corners are mapped into the screen's coordinates, so the comparison holds
  // however deeply each widget is nested.
  EXPECT_LT(icons.first()->mapTo(screen, QPoint(0, 0)).y(), text->mapTo(screen, QPoint(0, 0)).y());
}
