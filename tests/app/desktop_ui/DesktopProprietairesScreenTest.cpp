/*
 * Checks that the owners screen, shown at 1000 by 720, displays only its title, subtitle and
 * in-development note, and holds no buttons or line edits. It also checks for an icon label with
 * the people glyph in the palette's primary blue.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include "UiDriver.h"
#include "desktop_ui/DesktopProprietairesScreen.h"
#include "theme/AppPalette.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"

namespace corvane::app {
namespace {

TEST(DesktopProprietairesScreenTest, ShowsOnlyItsFixedTextsAndNoControls) {
  DesktopProprietairesScreen screen;
  screen.resize(1000, 720);
  screen.show();
  EXPECT_EQ(test::UiDriver::visibleTexts(&screen),
            QStringList({QString::fromUtf8("Propriétaires"), "Gestion des contacts",
                         QString::fromUtf8("Fonctionnalité en développement\n\n"
                                           "Les propriétaires sont automatiquement\n"
                                           "extraits des appartements.")}));
  EXPECT_TRUE(screen.findChildren<QAbstractButton*>().isEmpty());
  EXPECT_TRUE(screen.findChildren<QLineEdit*>().isEmpty());
  // findChild returns the first IconLabel under the screen, so the assert stops the test before a
  // null icon would be dereferenced.
  auto* icon = screen.findChild<ui::IconLabel*>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->icon().glyph, ui::MaterialIcons::people);
  EXPECT_EQ(icon->icon().color, AppPalette::primaryBlue());
}

}  // namespace
}  // namespace corvane::app
