/*
 * Checks AlertDialog inside a ModalDialog over a shown window: its title and message show as
 * labels, a click on an action finishes the dialog's answer with that action's value, and
 * accessibility reports the dialog with the Dialog role.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>

#include "UiDriver.h"
#include "ui/AlertDialog.h"
#include "ui/Button.h"
#include "ui/ModalDialog.h"

using corvane::test::UiDriver;
using corvane::ui::AlertDialog;
using corvane::ui::ButtonStyle;
using corvane::ui::ModalDialog;

TEST(AlertDialog, ShowsItsTextsAndAnswersWithThePressedAction) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  auto* content = new AlertDialog("Confirmer la suppression", "Êtes-vous sûr ?");
  content->addAction("Annuler", ButtonStyle::text(), false);
  // Supprimer carries true, the value expected as the result.
  content->addAction("Supprimer", ButtonStyle::text(), true);
  ModalDialog* dialog = ModalDialog::open(&window, content);
  EXPECT_NE(UiDriver::findLabel("Confirmer la suppression"), nullptr);
  EXPECT_NE(UiDriver::findLabel("Êtes-vous sûr ?"), nullptr);
  UiDriver::click(UiDriver::findButton("Supprimer"));
  // Read right after the click, with no event loop run, so the answer must finish synchronously.
  ASSERT_TRUE(dialog->answer().isFinished());
  EXPECT_EQ(dialog->answer().result(), QVariant(true));
}

TEST(AlertDialog, IsADialogForScreenReaders) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  ModalDialog* dialog = ModalDialog::open(&window, new AlertDialog("Bienvenue !", "Texte"));
  QAccessibleInterface* route = QAccessible::queryAccessibleInterface(dialog);
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->role(), QAccessible::Dialog);
}
