// The managing agent's details: loaded into the form, saved trimmed by a merge, the result line.

#include <sqlite3.h>

#include <QTest>

#include "SettingsFixture.h"
#include "local/DataFolder.h"
#include "ui/Button.h"
#include "ui/TextField.h"

using corvane::test::SettingsFixture;
using corvane::test::UiDriver;
using corvane::ui::TextField;

namespace {

// The button's caption, used both to find it and to tell the result line apart from other labels.
const QString kSave = QStringLiteral("Sauvegarder les Paramètres");
const QString kSaved = QStringLiteral("Paramètres du syndic sauvegardés avec succès!");
// Only the prefix is fixed; the error text follows it, so failures are matched with startsWith.
const QString kSaveFailed = QStringLiteral("Erreur lors de la sauvegarde: ");
const QColor kCyan = QColor::fromRgba(0xFF00F5FF);
const QColor kRed = QColor::fromRgba(0xFFFF5252);

// Holds the write lock of the database file, as a second writer would, until destroyed.
class DatabaseWriteLock {
 public:
  // A second connection to the same file; BEGIN IMMEDIATE takes the write lock at once, so any
  // other writer on the file waits until the destructor runs.
  explicit DatabaseWriteLock(const QString& file) {
    sqlite3_open(file.toUtf8().constData(), &_db);
    sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  // ROLLBACK releases the lock without writing anything, and only then is the connection closed.
  ~DatabaseWriteLock() {
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(_db);
  }
  // Copying is deleted because a copy would hold the same _db, and both destructors would roll
  // back and close it.
  DatabaseWriteLock(const DatabaseWriteLock&) = delete;
  DatabaseWriteLock& operator=(const DatabaseWriteLock&) = delete;

 private:
  sqlite3* _db = nullptr;
};

// Adds lookups of the three fields by their captions, plus helpers that drive a save and find its
// result line.
class SettingsPageTest : public SettingsFixture {
 protected:
  TextField* nameField() { return UiDriver::findField(QStringLiteral("Nom du Syndic"), screen); }
  TextField* addressField() {
    return UiDriver::findField(QStringLiteral("Adresse du Syndic"), screen);
  }
  TextField* cityField() { return UiDriver::findField(QStringLiteral("Ville"), screen); }
  corvane::ui::Button* saveButton() {
    return static_cast<corvane::ui::Button*>(UiDriver::findButton(kSave, screen));
  }

  // Clearing first makes the typed text replace a loaded value instead of being appended to it.
  void typeInto(TextField* field, const QString& text) {
    field->lineEdit()->clear();
    UiDriver::type(field, text);
  }

  // The result line under the button, once one is shown.
  QLabel* resultLine() {
    // Only visible labels count, and a label matches either the success text or any text with the
    // failure prefix, so labels that are merely present but hidden are ignored.
    for (QLabel* label : screen->findChildren<QLabel*>()) {
      if (label->isVisible() && (label->text() == kSaved || label->text().startsWith(kSaveFailed)))
        return label;
    }
    return nullptr;
  }

  // Waits for both a result line and the button enabled again, so the save has finished before the
  // caller reads the stored document.
  QLabel* saveAndWaitForResult() {
    UiDriver::click(saveButton());
    UiDriver::waitUntil([&] { return resultLine() != nullptr && saveButton()->isEnabled(); });
    return resultLine();
  }

  // The local database file inside the backend's data folder; DatabaseWriteLock opens this same
  // file.
  QString databasePath() const {
    return corvane::platform::local::databasePath(backend.dataFolder());
  }

  // Reads the palette's WindowText colour, the role the result line's colour is checked through.
  static QColor colourOf(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
  }
};

}  // namespace

// A null syndicName and an absent syndicCity must both load as empty fields.
TEST_F(SettingsPageTest, LoadsStoredDetailsAndShowsAbsentOrNullKeysAsEmptyFields) {
  storeProfile({{QStringLiteral("syndicAddress"), QStringLiteral("12 rue des Oliviers")},
                {QStringLiteral("syndicName"), QVariant::fromValue(nullptr)}});
  showSection();
  // The address is the only stored value, so seeing it proves the load landed before the empty
  // fields are checked.
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return addressField()->text() == QStringLiteral("12 rue des Oliviers"); }));
  // Not the receipts' defaults "Syndic" and "Tanger".
  EXPECT_EQ(nameField()->text(), QString());
  EXPECT_EQ(cityField()->text(), QString());
  // Loading alone shows no result line.
  EXPECT_EQ(resultLine(), nullptr);
}

// Saving an untouched form writes three empty strings, not nulls or omitted keys, and the merge
// leaves email, fullName and createdAt as stored.
TEST_F(SettingsPageTest, SavingEmptyFieldsStoresThreeEmptyTextsAndKeepsTheProfile) {
  storeProfile();
  showSection();
  QLabel* result = saveAndWaitForResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->text(), kSaved);
  const QVariantMap stored = storedProfile();
  EXPECT_EQ(stored.value(QStringLiteral("syndicName")), QVariant(QString()));
  EXPECT_EQ(stored.value(QStringLiteral("syndicAddress")), QVariant(QString()));
  EXPECT_EQ(stored.value(QStringLiteral("syndicCity")), QVariant(QString()));
  EXPECT_EQ(stored.value(QStringLiteral("email")), QVariant(account.email));
  EXPECT_EQ(stored.value(QStringLiteral("fullName")), QVariant(QStringLiteral("Ana Ben")));
  EXPECT_TRUE(corvane::platform::isTimestamp(stored.value(QStringLiteral("createdAt"))));
}

// Trimming applies only to what is stored: "  Syndic Atlas  " is stored as "Syndic Atlas" while
// the field still shows the blanks.
TEST_F(SettingsPageTest, StoresTrimmedTextsWhileTheFieldsKeepTheBlanks) {
  storeProfile({{QStringLiteral("syndicCity"), QStringLiteral("Rabat")}});
  showSection();
  // Waiting for the stored city keeps the late load from overwriting what is typed next.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return cityField()->text() == QStringLiteral("Rabat"); }));
  typeInto(nameField(), QStringLiteral("  Syndic Atlas  "));
  typeInto(addressField(), QStringLiteral(" 3 av. Hassan II "));
  typeInto(cityField(), QStringLiteral("Tanger "));
  QLabel* result = saveAndWaitForResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->text(), kSaved);
  EXPECT_EQ(colourOf(result), kCyan);
  const QVariantMap stored = storedProfile();
  EXPECT_EQ(stored.value(QStringLiteral("syndicName")), QVariant(QStringLiteral("Syndic Atlas")));
  EXPECT_EQ(stored.value(QStringLiteral("syndicAddress")),
            QVariant(QStringLiteral("3 av. Hassan II")));
  EXPECT_EQ(stored.value(QStringLiteral("syndicCity")), QVariant(QStringLiteral("Tanger")));
  EXPECT_EQ(nameField()->text(), QStringLiteral("  Syndic Atlas  "));
  EXPECT_EQ(addressField()->text(), QStringLiteral(" 3 av. Hassan II "));
  EXPECT_EQ(cityField()->text(), QStringLiteral("Tanger "));
}

// With no stored profile, the save creates a document holding exactly the three keys and nothing
// else.
TEST_F(SettingsPageTest, MissingDocumentIsCreatedWithTheThreeKeys) {
  showSection();
  typeInto(nameField(), QStringLiteral("Syndic Atlas"));
  ASSERT_NE(saveAndWaitForResult(), nullptr);
  EXPECT_EQ(storedProfile(),
            (QVariantMap{{QStringLiteral("syndicName"), QStringLiteral("Syndic Atlas")},
                         {QStringLiteral("syndicAddress"), QString()},
                         {QStringLiteral("syndicCity"), QString()}}));
}

TEST_F(SettingsPageTest, RefusedSaveShowsTheErrorInRedAndKeepsTheTyping) {
  storeProfile();
  showSection();
  typeInto(nameField(), QStringLiteral("Syndic Atlas"));
  // Signed out, the access rule refuses the write.
  backend.signOut();
  QLabel* result = saveAndWaitForResult();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->text().startsWith(kSaveFailed)) << result->text().toStdString();
  // The message carries the backend's error code after the prefix.
  EXPECT_TRUE(result->text().contains(QStringLiteral("permission-denied")));
  EXPECT_EQ(colourOf(result), kRed);
  EXPECT_TRUE(saveButton()->isEnabled());
  EXPECT_EQ(nameField()->text(), QStringLiteral("Syndic Atlas"));
  // The refused write left the stored profile without the key.
  EXPECT_FALSE(storedProfile().contains(QStringLiteral("syndicName")));

  // Signed in again, the same form saves: the user can retry.
  backend.signIn(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
  // The same typed name is saved again without retyping.
  result = saveAndWaitForResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->text(), kSaved);
  EXPECT_EQ(colourOf(result), kCyan);
}

TEST_F(SettingsPageTest, ButtonIsBusyAndThePreviousResultGoneWhileSaving) {
  storeProfile();
  showSection();
  // A first save puts a result line on screen, so the next save can be shown to remove it.
  ASSERT_NE(saveAndWaitForResult(), nullptr);
  {
    // Another writer holds the database, so the save stays running until it lets go.
    const DatabaseWriteLock lock(databasePath());
    // The click happens while the lock is held, so the checks right after it see the state set as
    // soon as the save starts.
    UiDriver::click(saveButton());
    EXPECT_TRUE(saveButton()->isBusy());
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(resultLine(), nullptr);
    // After 200 ms the save is still busy, showing it is blocked by the lock and not merely slow.
    QTest::qWait(200);
    EXPECT_TRUE(saveButton()->isBusy());
    EXPECT_EQ(resultLine(), nullptr);
  }
  // Leaving the block destroys the lock, which rolls back and lets the waiting save finish.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return saveButton()->isEnabled(); }));
  EXPECT_FALSE(saveButton()->isBusy());
  ASSERT_NE(resultLine(), nullptr);
  EXPECT_EQ(resultLine()->text(), kSaved);
}

// Signed out with only a uid in the map, the page is still shown, but its load is refused.
TEST_F(SettingsPageTest, FailedLoadLeavesTheFieldsEmptyWithoutAMessage) {
  storeProfile({{QStringLiteral("syndicName"), QStringLiteral("Syndic Atlas")}});
  backend.signOut();
  showSection({{QStringLiteral("uid"), account.uid}});
  ASSERT_NE(nameField(), nullptr);
  // The 300 ms wait gives a late failure message time to appear before checking that none did.
  QTest::qWait(300);
  EXPECT_EQ(nameField()->text(), QString());
  EXPECT_EQ(resultLine(), nullptr);
}
