/*
 * Types into a search field and presses its clear button. It checks that the "Effacer" button
 * exists only while the field holds text, and that textChanged fires for each typed character and
 * again for the clearing.
 */
#include <gtest/gtest.h>

#include "UiDriver.h"
#include "ui/SearchField.h"
#include "ui/TextField.h"

using corvane::test::UiDriver;
using corvane::ui::SearchField;

TEST(SearchField, OffersItsClearButtonOnlyWhileItHoldsText) {
  SearchField search("Rechercher par numéro, étage, propriétaire...", {});
  search.resize(400, 56);
  search.show();
  QStringList seen;
  QObject::connect(&search, &SearchField::textChanged, [&](const QString& text) { seen << text; });
  EXPECT_EQ(UiDriver::findButton("Effacer", &search), nullptr);
  UiDriver::type(UiDriver::findField("Rechercher par numéro, étage, propriétaire...", &search),
                 "12");
  QAbstractButton* clear = UiDriver::findButton("Effacer", &search);
  ASSERT_NE(clear, nullptr);
  UiDriver::click(clear);
  EXPECT_EQ(search.text(), "");
  EXPECT_EQ(UiDriver::findButton("Effacer", &search), nullptr);
  // There is one emission per keystroke, "1" then "12", then the empty string from the clear
  // button.
  EXPECT_EQ(seen, QStringList({"1", "12", ""}));
}
