/*
 * Tests the apartment sheet for adding and modifying through the shared fixture. The Form helpers
 * fill fields by label, confirm with the button of the open route rather than the header's, and
 * read back the user's single stored apartment through the unrestricted backend. Cases cover what
 * is written (trimmed text, blank optional fields as null, times from the test clock), the refusal
 * of a blank number or floor, store errors, paste limits, and texts that survive a cancel or
 * failure into the next opening.
 */
#include "ApartmentsFixture.h"

#include <QTimer>

#include "ui/ProgressDialog.h"

namespace corvane::test {
namespace {

using app::collections::kApartments;

class Form : public ApartmentsFixture {
 protected:
  // The button of the open sheet, not the header's button of the same name.
  void confirm(const QString& label) {
    QAbstractButton* button = UiDriver::findButton(label, topRoute());
    ASSERT_NE(button, nullptr);
    UiDriver::click(button);
  }
  // Each field is emptied before typing, because the form keeps its earlier texts across openings
  // and typing would otherwise append to them.
  void fill(const QList<QPair<QString, QString>>& texts) {
    for (const auto& [label, text] : texts) {
      ui::TextField* input = field(label);
      ASSERT_NE(input, nullptr) << label.toStdString();
      input->setText(QString());
      UiDriver::type(input, text);
    }
  }
  // Gives an empty id when the user has no apartment or more than one, which is how the refusal
  // test checks that nothing was written.
  QString onlyApartmentId() {
    const auto result = await(backend.unrestricted().runQuery(
        platform::Query{kApartments, {{app::keys::kUserId, user.uid}}, std::nullopt}));
    return result.documents.size() == 1 ? result.documents.first().id : QString();
  }
};

// The contains check is needed because value() on a missing key also gives a null QVariant; this
// tells a stored null from an absent key.
bool isStoredNull(const QVariantMap& document, const QString& key) {
  return document.contains(key) && document.value(key).isNull();
}

TEST_F(Form, AddsTrimmedTextsWithBlankOptionalFieldsAsNull) {
  open();
  press("Ajouter");
  fill({{"Numéro d'appartement", " 12 "},
        {"Étage", "3"},
        {"Propriétaire", "  Alami "},
        {"Surface (m²)", "   "},
        {"Notes", "porte bleue"}});
  confirm("Ajouter");
  ASSERT_TRUE(waitForMessage("Appartement ajouté avec succès!"));
  const QVariantMap added = stored(kApartments, onlyApartmentId());
  EXPECT_EQ(added.value("numero"), "12");
  EXPECT_EQ(added.value("proprietaire"), "Alami");
  EXPECT_EQ(added.value("notes"), "porte bleue");
  for (const char* key : {"surface", "telephone", "email", "charges"})
    EXPECT_TRUE(isStoredNull(added, key)) << key;
  EXPECT_EQ(added.value("userId"), user.uid);
  // Local text of the test clock's time, 15 March 2025 at 10:00.
  EXPECT_EQ(added.value("createdAt"), "2025-03-15T10:00:00.000");
  ASSERT_TRUE(UiDriver::waitUntil([&] { return shownTitles() == QStringList{"Appartement 12"}; }));
  press("Ajouter");
  EXPECT_EQ(field("Numéro d'appartement")->text(), "");  // emptied after the write
}

// A paste larger than a stored document, in characters of three UTF-8 bytes, the most one
// unit takes.
TEST_F(Form, EveryFieldStopsAPasteWhereTheStoreStillKeepsTheWholeApartment) {
  // 1,100,000 euro signs at three UTF-8 bytes each make 3,300,000 bytes.
  const QString huge(1'100'000, QChar(0x20AC));
  const QStringList labels{"Numéro d'appartement",
                           "Étage",
                           "Surface (m²)",
                           "Propriétaire",
                           "Téléphone",
                           "Email",
                           "Charges",
                           "Notes"};
  open();
  press("Ajouter");
  for (const QString& label : labels) {
    ui::TextField* input = field(label);
    ASSERT_NE(input, nullptr) << label.toStdString();
    UiDriver::paste(input, huge);
    EXPECT_FALSE(input->text().isEmpty()) << label.toStdString();
    // Under 10,000 characters per field, the eight fields stay under 8 × 10,000 × 3 = 240,000
    // bytes.
    EXPECT_LT(input->text().size(), 10'000) << label.toStdString();
  }
  bool answered = false;
  // The zero-delay timer runs only when the event loop turns again, showing the screen still
  // answers after the pastes.
  QTimer::singleShot(0, screen, [&] { answered = true; });
  EXPECT_TRUE(UiDriver::waitUntil([&] { return answered; }));

  // The form keeps what its fields hold, and shows it again when it opens.
  QStringList kept;
  for (const QString& label : labels) kept << field(label)->text();
  press("Annuler");
  ASSERT_TRUE(noRouteOpen());
  press("Ajouter");
  for (int index = 0; index < labels.size(); ++index) {
    EXPECT_EQ(field(labels[index])->text(), kept[index]) << labels[index].toStdString();
  }
  confirm("Ajouter");
  ASSERT_TRUE(waitForMessage("Appartement ajouté avec succès!"))
      << messenger()->currentText().toStdString();
  const QVariantMap added = stored(kApartments, onlyApartmentId());
  const QStringList keys{"numero",    "etage", "surface", "proprietaire",
                         "telephone", "email", "charges", "notes"};
  for (int index = 0; index < keys.size(); ++index) {
    // Stored values must equal the field texts exactly, so the cut text is written whole.
    EXPECT_EQ(added.value(keys[index]), kept[index]) << keys[index].toStdString();
  }
}

TEST_F(Form, RefusesABlankNumberOrFloorAfterTheSheetClosedAndKeepsTheText) {
  open();
  struct Case {
    QString numero;
    QString etage;
  };
  for (const Case& c : {Case{"   ", "2"}, Case{"4", "  "}}) {
    press("Ajouter");
    fill({{"Numéro d'appartement", c.numero}, {"Étage", c.etage}});
    confirm("Ajouter");
    ASSERT_TRUE(waitForMessage("Veuillez remplir au moins le numéro et l'étage"));
    // The check happens after the sheet closed, so a refusal opens no progress dialog.
    EXPECT_EQ(topRoute(), nullptr);  // neither the sheet nor a progress dialog
    press("Ajouter");
    EXPECT_EQ(field("Numéro d'appartement")->text(), c.numero);
    EXPECT_EQ(field("Étage")->text(), c.etage);
    press("Annuler");
    ASSERT_TRUE(noRouteOpen());
    // Cleared so the next case's wait sees its own message, not the one left from this case.
    messenger()->clear();
  }
  EXPECT_EQ(onlyApartmentId(), QString());
}

TEST_F(Form, ModifyingWritesBlankFieldsAsNullAndOtherValuesAsTheirTextForm) {
  // Floor and surface are seeded as numbers; the form shows them as "3" and "75.5" and writes them
  // back as that text.
  const QString id = seedApartment(
      "12", 3,
      {{"proprietaire", "Alami"}, {"surface", 75.5}, {"createdAt", "2025-01-01T09:00:00.000"}});
  open();
  UiDriver::click(card("12"));
  press("Modifier");
  EXPECT_EQ(field("Étage")->text(), "3");
  EXPECT_EQ(field("Surface (m²)")->text(), "75.5");
  // A lone space trims to blank, so the owner is stored as null and the card falls back to "Non
  // assigné".
  fill({{"Propriétaire", " "}});
  confirm("Modifier");
  ASSERT_TRUE(waitForMessage("Appartement modifié avec succès!"));
  const QVariantMap modified = stored(kApartments, id);
  EXPECT_EQ(modified.value("etage"), "3");
  EXPECT_EQ(modified.value("surface"), "75.5");
  EXPECT_TRUE(isStoredNull(modified, "proprietaire"));
  EXPECT_EQ(modified.value("createdAt"), "2025-01-01T09:00:00.000");
  EXPECT_EQ(modified.value("updatedAt"), "2025-03-15T10:00:00.000");
  EXPECT_TRUE(UiDriver::waitUntil(
      [&] { return card("12") && UiDriver::findLabel("Non assigné", card("12")) != nullptr; }));
}

TEST_F(Form, ModifyingAnApartmentDeletedElsewhereShowsTheError) {
  const QString id = seedApartment("12", "3");
  open();
  UiDriver::click(card("12"));
  press("Modifier");
  // Removed behind the open sheet, so the update reaches a missing document.
  await(backend.unrestricted().remove(kApartments, id));
  confirm("Modifier");
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return messenger()->currentText().startsWith("Erreur lors de la modification: "); }));
  // The store's own words follow the prefix (the access rule refuses a missing document).
  EXPECT_GT(messenger()->currentText().size(), QString("Erreur lors de la modification: ").size());
  // The failed update must not bring the document back.
  EXPECT_FALSE(exists(kApartments, id));
  EXPECT_EQ(topRoute(), nullptr);
}

TEST_F(Form, ACancelledModificationFillsTheNextAdd) {
  seedApartment("12", "3", {{"proprietaire", "Alami"}});
  open();
  UiDriver::click(card("12"));
  press("Modifier");
  // Cancelling leaves the modify texts in the form, so the next add starts from this apartment's
  // values and adds a second one.
  press("Annuler");
  ASSERT_TRUE(noRouteOpen());
  press("Ajouter");
  EXPECT_EQ(field("Propriétaire")->text(), "Alami");
  confirm("Ajouter");
  ASSERT_TRUE(waitForMessage("Appartement ajouté avec succès!"));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return shownTitles().size() == 2; }));
}

TEST_F(Form, AfterAnAddWithAQueryTypedEveryApartmentShows) {
  seedApartment("10", "1");
  seedApartment("20", "1");
  open();
  search("10");
  ASSERT_EQ(shownTitles().size(), 1);
  press("Ajouter");
  fill({{"Numéro d'appartement", "30"}, {"Étage", "2"}});
  confirm("Ajouter");
  // All three apartments show although the search field still holds "10".
  ASSERT_TRUE(UiDriver::waitUntil([&] { return shownTitles().size() == 3; }));
  EXPECT_EQ(searchField()->text(), "10");
}

TEST_F(Form, AFailedAddShowsTheErrorAndKeepsTheText) {
  open();
  backend.signOut();  // the store now refuses the write
  press("Ajouter");
  fill({{"Numéro d'appartement", "12"}, {"Étage", "3"}});
  confirm("Ajouter");
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return messenger()->currentText().startsWith("Erreur lors de l'ajout: "); }));
  // The sheet closes on failure, yet the next opening still holds the typed number.
  EXPECT_EQ(topRoute(), nullptr);
  press("Ajouter");
  EXPECT_EQ(field("Numéro d'appartement")->text(), "12");
}

}  // namespace
}  // namespace corvane::test
