/*
 * Exercises the desktop shell DesktopMainNavigation inside a real CorvaneApp window: its sidebar
 * rows, which screen each row shows, the selection tint's animation, accessibility roles and
 * actions, the user card, sign-out and the sidebar's geometry. SetUp shows a 1280x720 app, and
 * openShell replaces the navigator's stack with a new shell built from the given user data. Rows
 * are found by their text among the app's NavigationRow children. Parameterized suites reuse this
 * fixture for the ways a row can be activated and for the user card's texts.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <memory>

#include "TestBackend.h"
#include "UiDriver.h"
#include "desktop_ui/DesktopMainNavigation.h"
#include "desktop_ui/DesktopProprietairesScreen.h"
#include "desktop_ui/NavigationRow.h"
#include "local/LocalAuthentication.h"
#include "main/CorvaneApp.h"
#include "main/LoginScreen.h"
#include "ui/GlassPanel.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/Navigator.h"
#include "ui/StillShown.h"
#include "ui/TextField.h"

namespace corvane::app {
namespace {

using test::UiDriver;

// Section titles in sidebar order; an index into this list is the shell's selectedIndex for that
// row.
const QStringList kTitles{"Tableau de bord", "Appartements",  "Paiements", "Comptabilité",
                          "Reçus",           "Propriétaires", "Paramètres"};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::make_unique<CorvaneApp>();
    root_->resize(1280, 720);
    ASSERT_TRUE(UiDriver::showActive(root_.get()));
  }

  // The shell is created without a parent and handed to the navigator, which then owns it.
  DesktopMainNavigation* openShell(const QVariantMap& userData) {
    auto* shell = new DesktopMainNavigation(userData);
    root_->navigator()->replace(shell);
    UiDriver::waitUntil([&] { return root_->navigator()->depth() == 1; });
    return shell;
  }
  // Null when no row has that text.
  NavigationRow* row(const QString& title) const {
    for (auto* row : root_->findChildren<NavigationRow*>())
      if (row->text() == title) return row;
    return nullptr;
  }
  QStringList highlightedRows() const {
    QStringList titles;
    for (auto* row : root_->findChildren<NavigationRow*>())
      if (row->isSelected()) titles.append(row->text());
    return titles;
  }
  void tap(const QString& title) { UiDriver::click(row(title)); }

  // Declared before root_, so the backend is built first and destroyed after the app.
  test::TestBackend backend_;
  std::unique_ptr<CorvaneApp> root_;
};

TEST_F(ShellTest, OpensOnTheDashboardWithItsRowHighlighted) {
  DesktopMainNavigation* shell = openShell({{"email", "marie@exemple.fr"}});
  QStringList titles;
  for (auto* row : root_->findChildren<NavigationRow*>()) titles.append(row->text());
  EXPECT_EQ(titles, kTitles);
  EXPECT_EQ(highlightedRows(), QStringList{"Tableau de bord"});
  EXPECT_EQ(shell->selectedIndex(), 0);
  ASSERT_NE(shell->currentScreen(), nullptr);
  EXPECT_EQ(shell->currentScreen()->accessibleName(), QStringLiteral("Tableau de bord"));
  EXPECT_DOUBLE_EQ(row("Tableau de bord")->selectionAmount(), 1.0);
}

TEST_F(ShellTest, TheShownSectionKeepsItsScreenAnotherOneIsMadeAfresh) {
  DesktopMainNavigation* shell = openShell({{"email", "marie@exemple.fr"}});
  const QPointer<QWidget> dashboard = shell->currentScreen();
  // Tapping the row already shown must keep the same screen; the short wait gives any rebuild time
  // to happen.
  tap("Tableau de bord");
  QTest::qWait(50);
  EXPECT_EQ(shell->currentScreen(), dashboard.data());
  EXPECT_FALSE(dashboard.isNull());

  tap("Propriétaires");
  EXPECT_EQ(highlightedRows(), QStringList{"Propriétaires"});
  // Leaving a section deletes its screen, which the QPointer then reports as null.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return dashboard.isNull(); }));
  const QPointer<QWidget> owners = shell->currentScreen();
  EXPECT_NE(qobject_cast<DesktopProprietairesScreen*>(owners.data()), nullptr);
  EXPECT_TRUE(owners->isVisible());

  tap("Tableau de bord");
  ASSERT_TRUE(UiDriver::waitUntil([&] { return owners.isNull(); }));
  ASSERT_NE(shell->currentScreen(), nullptr);
  EXPECT_EQ(shell->currentScreen()->accessibleName(), QStringLiteral("Tableau de bord"));
  EXPECT_EQ(highlightedRows(), QStringList{"Tableau de bord"});
}

TEST_F(ShellTest, TheTintMovesToTheTappedRowInAboutTwoHundredMilliseconds) {
  openShell({{"email", "marie@exemple.fr"}});
  NavigationRow* payments = row("Paiements");
  NavigationRow* dashboard = row("Tableau de bord");
  QElapsedTimer timer;
  timer.start();
  tap("Paiements");
  // Right after the tap the tint has only started to move, so the selection amount is still below
  // 1.
  EXPECT_LT(payments->selectionAmount(), 1.0);
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return payments->selectionAmount() == 1.0 && dashboard->selectionAmount() == 0.0; }));
  // At least 150 ms, for a tint that takes about 200 ms to move.
  EXPECT_GE(timer.elapsed(), 150);
}

TEST_F(ShellTest, IdleRowsShowTheOutlinedIconTheSelectedOneTheFilledIcon) {
  openShell({{"email", "marie@exemple.fr"}});
  const auto glyph = [&](const QString& title) {
    return row(title)->findChild<ui::IconLabel*>()->icon().glyph;
  };
  EXPECT_EQ(glyph("Propriétaires"), ui::MaterialIcons::peopleOutline);
  const QLabel* idleTitle = UiDriver::findLabel(QString::fromUtf8("Propriétaires"), root_.get());
  ASSERT_NE(idleTitle, nullptr);
  // The idle title's text colour comes from its palette's foreground role.
  EXPECT_EQ(idleTitle->palette().color(idleTitle->foregroundRole()), QColor(0xB0B0B0));
  tap("Propriétaires");
  EXPECT_EQ(glyph("Propriétaires"), ui::MaterialIcons::people);
}

enum class Activation { Click, Space, Enter, AccessibilityPress };

struct ActivationCase {
  const char* name;
  Activation activation;
};

// GoogleTest prints a parameter with PrintTo, so failures show the case name.
void PrintTo(const ActivationCase& activationCase, std::ostream* out) {
  *out << activationCase.name;
}

class RowActivationTest : public ShellTest, public ::testing::WithParamInterface<ActivationCase> {
 protected:
  void activate(NavigationRow* target) {
    switch (GetParam().activation) {
      case Activation::Click:
        UiDriver::click(target);
        return;
      case Activation::Space:
      case Activation::Enter:
        // Key presses go to the focused widget, so the row gets focus first.
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(
            target, GetParam().activation == Activation::Space ? Qt::Key_Space : Qt::Key_Return);
        return;
      case Activation::AccessibilityPress: {
        // A screen reader runs the default action: the first one the control lists.
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(target)->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_FALSE(actions->actionNames().isEmpty());
        actions->doAction(actions->actionNames().first());
        return;
      }
    }
  }
};

TEST_P(RowActivationTest, EveryWayOfChoosingARowShowsItsSection) {
  DesktopMainNavigation* shell = openShell({{"email", "marie@exemple.fr"}});
  // Settings, then owners, then back to the dashboard, so the check after the loop sees the
  // dashboard's screen.
  for (int index : {6, 5, 0}) {
    activate(row(kTitles.at(index)));
    ASSERT_TRUE(UiDriver::waitUntil([&] { return shell->selectedIndex() == index; }))
        << kTitles.at(index).toStdString();
    EXPECT_EQ(highlightedRows(), QStringList{kTitles.at(index)});
  }
  EXPECT_EQ(shell->currentScreen()->accessibleName(), QStringLiteral("Tableau de bord"));
}

INSTANTIATE_TEST_SUITE_P(, RowActivationTest,
                         ::testing::Values(ActivationCase{"Click", Activation::Click},
                                           ActivationCase{"Space", Activation::Space},
                                           ActivationCase{"Enter", Activation::Enter},
                                           ActivationCase{"AccessibilityPress",
                                                          Activation::AccessibilityPress}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShellTest, ScreenReadersSeeTheRowsAsNamedTabsOfATabList) {
  openShell({{"email", "marie@exemple.fr"}});
  for (const QString& title : kTitles) {
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(row(title));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_EQ(tab->text(QAccessible::Name), title);
    // At open only the dashboard's tab is selected.
    EXPECT_EQ(tab->state().selected, title == kTitles.first()) << title.toStdString();
    ASSERT_NE(tab->parent(), nullptr);
    EXPECT_EQ(tab->parent()->role(), QAccessible::PageTabList);
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(row("Paiements"))->text(QAccessible::Description),
            QStringLiteral("Gestion des paiements"));
}

TEST_F(ShellTest, ALeftSectionIsNoLongerShownBeforeItIsDeleted) {
  DesktopMainNavigation* shell = openShell({{"email", "marie@exemple.fr"}});
  const ui::StillShown dashboard(shell->currentScreen());
  ASSERT_TRUE(dashboard);
  tap("Paramètres");
  // StillShown reads false once the tap has hidden the old screen, though the screen object still
  // exists.
  ASSERT_NE(dashboard.screen(), nullptr);  // its deletion is still to come
  EXPECT_FALSE(dashboard);
  EXPECT_TRUE(ui::StillShown(shell->currentScreen()));
}

struct UserCardCase {
  const char* name;
  QVariantMap userData;
  QStringList shown;  // avatar letter, name line (when not empty), role line
};

void PrintTo(const UserCardCase& userCase, std::ostream* out) { *out << userCase.name; }

class UserCardTest : public ShellTest, public ::testing::WithParamInterface<UserCardCase> {};

TEST_P(UserCardTest, ShowsTheAvatarLetterNameLineAndRole) {
  openShell(GetParam().userData);
  auto* card = root_->findChild<ui::GlassPanel*>("userCard");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(UiDriver::visibleTexts(card), GetParam().shown);
}

// Per the table, a missing or null email shows "U" and "Utilisateur" (a fullName alone is not
// used), an empty email shows "U" and no name line, and otherwise the avatar shows the email's
// first letter in upper case, accents included.
INSTANTIATE_TEST_SUITE_P(
    , UserCardTest,
    ::testing::Values(
        UserCardCase{"NoEmail", {{"fullName", "Marie"}}, {"U", "Utilisateur", "Administrateur"}},
        // A stored null reads as an absent key, as everywhere in the records.
        UserCardCase{"NullEmail",
                     {{"email", QVariant::fromValue(nullptr)}},
                     {"U", "Utilisateur", "Administrateur"}},
        UserCardCase{"EmptyEmail", {{"email", ""}}, {"U", "Administrateur"}},
        UserCardCase{"LowerCaseEmail",
                     {{"email", "marie@exemple.fr"}},
                     {"M", "marie@exemple.fr", "Administrateur"}},
        UserCardCase{
            "AccentedEmail",
            {{"email", QString::fromUtf8("élodie@exemple.fr")}},
            {QString::fromUtf8("É"), QString::fromUtf8("élodie@exemple.fr"), "Administrateur"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShellTest, ALongEmailIsCutWithAnEllipsisInsideTheSidebar) {
  const QString email = QStringLiteral("une.adresse.vraiment.tres.longue@copropriete-exemple.fr");
  openShell({{"email", email}});
  QLabel* name = UiDriver::findLabel(email, root_.get());
  ASSERT_NE(name, nullptr);
  QWidget* sidebar = root_->findChild<QWidget*>("sidebar");
  // The label's right edge, mapped into sidebar coordinates, must not pass the sidebar's width,
  // and the label must be narrower than the full text, so the text is cut.
  EXPECT_LE(name->mapTo(sidebar, QPoint(name->width(), 0)).x(), sidebar->width());
  EXPECT_LT(name->width(), name->fontMetrics().horizontalAdvance(email));
}

TEST_F(ShellTest, SignOutLeavesTheSignInPageAsTheOnlyPage) {
  backend_.signInNewAccount("marie@exemple.fr", "secret1");
  const QPointer<DesktopMainNavigation> shell = openShell({{"email", "marie@exemple.fr"}});
  UiDriver::click(UiDriver::findButton(QStringLiteral("Déconnexion"), root_.get()));

  ui::Navigator* navigator = root_->navigator();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return shell.isNull(); }));
  EXPECT_EQ(navigator->depth(), 1);
  ASSERT_NE(qobject_cast<LoginScreen*>(navigator->currentPage()), nullptr);
  EXPECT_FALSE(backend_.auth().currentUser().has_value());
  // The sign-in page is the only page left: pop() fails and Escape keeps it shown.
  EXPECT_FALSE(navigator->pop());
  QTest::keyClick(navigator->currentPage(), Qt::Key_Escape);
  EXPECT_NE(qobject_cast<LoginScreen*>(navigator->currentPage()), nullptr);
  // A fresh sign-in page: empty fields, no message.
  EXPECT_EQ(UiDriver::findField("Email", root_.get())->text(), QString());
  EXPECT_FALSE(qobject_cast<LoginScreen*>(navigator->currentPage())->errorMessage().has_value());
}

bool isNear(QRgb actual, QRgb expected) {
  // Each colour channel may differ by up to 3 and alpha is ignored, which absorbs small rendering
  // differences.
  return qAbs(qRed(actual) - qRed(expected)) <= 3 && qAbs(qGreen(actual) - qGreen(expected)) <= 3 &&
         qAbs(qBlue(actual) - qBlue(expected)) <= 3;
}

TEST_F(ShellTest, TheSidebarIs280WideBesideTheContentOnTheGradient) {
  DesktopMainNavigation* shell = openShell({{"email", "marie@exemple.fr"}});
  QTest::qWait(50);
  QWidget* sidebar = root_->findChild<QWidget*>("sidebar");
  ASSERT_NE(sidebar, nullptr);
  // 280 wide at the window's left edge and the full 720 high, leaving 1280 - 280 = 1000 for the
  // content.
  EXPECT_EQ(sidebar->width(), 280);
  EXPECT_EQ(sidebar->mapTo(root_.get(), QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(sidebar->height(), 720);
  EXPECT_EQ(shell->currentScreen()->width(), 1280 - 280);

  const QImage page = root_->grab().toImage();
  // The content area draws nothing of its own: the gradient's last stop shows in its corner.
  EXPECT_TRUE(isNear(page.pixel(page.width() - 2, page.height() - 2), 0x16213E));
  const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
  // A screenshot is written only when the environment variable names a folder.
  if (!folder.isEmpty()) {
    EXPECT_TRUE(UiDriver::grabPng(root_.get(), QDir(folder).filePath("shell.png")));
  }
}

}  // namespace
}  // namespace corvane::app
