/*
 * Drives the accounting screen's supporting-document tab through its real widgets against the
 * embedded store set up by LedgerFixture, and checks what uploads, cancellations, deletions and
 * month or year changes leave in the proofs collection, in local object storage and on screen.
 * Each test builds the screen inside a fixed window, and openGallery (or the same steps written
 * out) must run before gallery() or tiles() are used, since both go through screen. Uploads go
 * through the installed TestFilePicker, whose answers pick() queues, and then through the modal
 * dialog that openDialog finds over the window. HeldQueries and FaultyDatabase stand in for the
 * installed database to reorder or fail the gallery's queries. A last plain test covers the grid's
 * column count.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QPromise>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "FaultyDatabase.h"
#include "LedgerFixture.h"
#include "TestFilePicker.h"
#include "desktop_comptabilite/DesktopComptabiliteScreen.h"
#include "desktop_comptabilite/JustificatifTile.h"
#include "desktop_comptabilite/JustificatifsGallery.h"
#include "desktop_comptabilite/JustificatifsGrid.h"
#include "local/DataFolder.h"
#include "local/LocalObjectStorage.h"
#include "platform/StoragePath.h"
#include "records/RecordNames.h"
#include "theme/AppTheme.h"
#include "ui/DropdownMenu.h"
#include "ui/IconButton.h"
#include "ui/IconLabel.h"
#include "ui/ModalRoute.h"
#include "ui/NetworkImage.h"
#include "ui/TextField.h"

namespace corvane::test {
namespace {

using app::JustificatifsGallery;
using app::JustificatifTile;
namespace keys = app::keys;

// Collection of the supporting-document records; HeldQueries matches queries against it, and
// storedProofs and seedProof read and write it directly.
const QString kProofs = QStringLiteral("accounting_proofs");

// The store with the queries of supporting documents held, each until the test lets it go.
class HeldQueries : public FaultyDatabase {
 public:
  using FaultyDatabase::FaultyDatabase;
  // While holding is set, a query on kProofs is parked with a started promise and its
  // still-unfinished future goes back to the caller; any other collection, or any query once
  // holding is cleared, goes straight to the wrapped store.
  QFuture<platform::QuerySnapshot> runQuery(const platform::Query& query) override {
    if (!holding || query.collection != kProofs) return FaultyDatabase::runQuery(query);
    // The promise is shared so the caller's future and the entry kept in held refer to the same
    // promise until release() completes it.
    held.append({query, std::make_shared<QPromise<platform::QuerySnapshot>>()});
    held.last().second->start();
    return held.last().second->future();
  }
  // Runs the parked query against the wrapped store only now and finishes its promise with that
  // answer, so the order of release() calls sets the order in which the callers see answers. index
  // must be within held.
  void release(int index) {
    auto& [query, promise] = held[index];
    promise->addResult(await(FaultyDatabase::runQuery(query)));
    promise->finish();
  }
  // Set from construction, so queries are held from the moment this store is installed.
  bool holding = true;
  // Parked queries in arrival order; index 0 is the first query the screen sent.
  QList<QPair<platform::Query, std::shared_ptr<QPromise<platform::QuerySnapshot>>>> held;
};

// Hosts the screen in a shown top-level window with a picker installed for the test and a
// temporary folder for the picture files it hands out.
class JustificatifsGalleryTest : public LedgerFixture {
 protected:
  QWidget window;
  app::DesktopComptabiliteScreen* screen = nullptr;
  // Installed when the fixture is built, before any screen exists, so every add button pressed in
  // the test reaches this picker.
  std::shared_ptr<TestFilePicker> picker = TestFilePicker::install();
  // Holds the generated pictures and is removed with the fixture.
  QTemporaryDir files;

  JustificatifsGalleryTest() {
    // The dark theme is applied to the whole application, so every widget the screen creates is
    // styled the same way on each run.
    app::AppTheme::darkTheme().applyTo(*qApp);
    new QVBoxLayout(&window);
    // Zero margins let the screen fill the window, so its size is the window's 1280x900.
    window.layout()->setContentsMargins(0, 0, 0, 0);
    window.resize(1280, 900);
  }

  // The screen on its second tab, its first load done.
  void openGallery() {
    // Created without a parent; adding it to the layout makes the window its owner.
    screen = new app::DesktopComptabiliteScreen();
    window.layout()->addWidget(screen);
    // An ASSERT inside a void helper returns only from this helper, not from the calling test.
    ASSERT_TRUE(UiDriver::showActive(&window));
    // Switches the screen to its "Justificatifs" tab, which starts the gallery's first load.
    UiDriver::click(UiDriver::findButton(QStringLiteral("Justificatifs"), screen));
    waitForGallery();
  }
  void waitForGallery() {
    // Waits until no load is in flight, so tiles and counts come from a finished query.
    ASSERT_TRUE(UiDriver::waitUntil([&] { return !gallery()->isLoadingJustificatifs(); }));
  }
  // Goes through screen, so it is only valid once a screen has been created.
  JustificatifsGallery* gallery() const { return screen->gallery(); }

  // A picture file of `format` under the test's folder, queued as the picker's next answer.
  QString pick(const QString& name, const char* format = "PNG") {
    // The file on disk is named from a counter ("file-1", "file-2", …) whatever name the picker
    // reports, so tests can hand out hostile names without them touching the disk path.
    const QString path = files.filePath(QStringLiteral("file-") + QString::number(++_made));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(path, format));
    // The picker answers with the real path and the display name `name`; each press of the add
    // button takes one queued answer.
    picker->queued.append({path, name});
    return path;
  }
  void pressAdd() {
    // A reloaded gallery shows its new row on the next turn of the event loop.
    QAbstractButton* add = nullptr;
    // The assignment inside the lambda keeps the found button, and a null result keeps the wait
    // going.
    ASSERT_TRUE(UiDriver::waitUntil([&] {
      return (add = UiDriver::findButton(QStringLiteral("Ajouter un justificatif"), screen));
    }));
    UiDriver::click(add);
  }
  ui::ModalRoute* openDialog() {
    // Stays null if no modal appears in time; the EXPECT records the failure and callers then
    // ASSERT_NE on the result.
    ui::ModalRoute* route = nullptr;
    EXPECT_TRUE(
        UiDriver::waitUntil([&] { return (route = ui::ModalRoute::topmostOver(&window)); }));
    return route;
  }
  // Picks `name`, types `title` and presses "Ajouter" in the dialog.
  void upload(const QString& name, const QString& title) {
    // Counting first lets the wait below spot the new record whatever was already stored.
    const qsizetype before = storedProofs().size();
    pick(name);
    pressAdd();
    ui::ModalRoute* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    UiDriver::type(UiDriver::findField(QStringLiteral("Titre (ex: Facture Eau)"), dialog), title);
    UiDriver::click(UiDriver::findButton(QStringLiteral("Ajouter"), dialog));
    // The record is written after the dialog closes, so the test waits for it before waiting for
    // the gallery's reload.
    ASSERT_TRUE(UiDriver::waitUntil([&] { return storedProofs().size() > before; }));
    waitForGallery();
  }

  QList<platform::DocumentSnapshot> storedProofs() {
    // Reads through backend.unrestricted() with the remaining query fields left empty, so every
    // record of the collection is returned, whoever owns it.
    return await(backend.unrestricted().runQuery(platform::Query{kProofs, {}, {}})).documents;
  }
  // Writes a record straight into the store, bypassing the UI, for the signed-in user with an
  // integer year and a server timestamp, and returns what the store's add answers. extra is taken
  // by value, so the caller's map is left alone.
  QString seedProof(int year, const QString& month, QVariantMap extra) {
    extra.insert(keys::kUserId, user.uid);
    extra.insert(keys::kYear, year);
    extra.insert(keys::kMonth, month);
    extra.insert(keys::kCreatedAt, platform::serverTimestamp());
    return await(backend.unrestricted().add(kProofs, extra));
  }
  QStringList storedObjects() {
    // Every file under the local storage folder, recursively, as paths relative to that folder;
    // one file per stored object.
    const QString folder = platform::local::storageFolder(backend.dataFolder());
    QStringList found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
    return found;
  }
  std::shared_ptr<platform::local::LocalObjectStorage> storage() {
    // Null if the installed storage is of another type.
    return std::dynamic_pointer_cast<platform::local::LocalObjectStorage>(app::services().storage);
  }
  QList<JustificatifTile*> tiles() {
    QList<JustificatifTile*> shown;
    // No grid gives an empty list.
    if (gallery()->grid())
      for (QWidget* tile : gallery()->grid()->tiles())
        shown << qobject_cast<JustificatifTile*>(tile);
    return shown;
  }
  // Both helpers call the state's change handler directly instead of going through the month and
  // year controls.
  void chooseMonth(const QString& month) { screen->state()->_onMonthOrYearChanged(month, true); }
  void chooseYear(int year) { screen->state()->_onMonthOrYearChanged(year); }
  // Labels of a rebuilt gallery appear once the event loop has shown them.
  bool shows(const QString& text) {
    // Polls because a rebuilt gallery creates its labels on a later turn of the event loop.
    return UiDriver::waitUntil([&] { return UiDriver::findLabel(text, screen) != nullptr; });
  }

 private:
  int _made = 0;
};

// The fixture's clock reads 15 March 2025, so the gallery opens on "03 Mars 2025".
TEST_F(JustificatifsGalleryTest, AnEmptyMonthShowsTheCountAtZeroAndTheEmptyBox) {
  openGallery();
  EXPECT_TRUE(shows(QStringLiteral("0 justificatifs pour 03 Mars 2025")));
  EXPECT_TRUE(shows(QStringLiteral("Aucun justificatif")));
}

TEST_F(JustificatifsGalleryTest, AnUploadStoresTheImageAsJpegAndItsRecordInTheMonthShown) {
  openGallery();
  // The title's surrounding spaces must be trimmed before it is stored, giving "Facture Eau".
  upload(QStringLiteral("Facture.png"), QStringLiteral("  Facture Eau  "));

  const QList<platform::DocumentSnapshot> proofs = storedProofs();
  ASSERT_EQ(proofs.size(), 1);
  const QVariantMap record = proofs.first().data;
  // Six of the keys are checked below; the count also pins that nothing else is written.
  EXPECT_EQ(record.keys().size(), 7);
  EXPECT_EQ(record.value(keys::kUserId), user.uid);
  // An integer, not the text "2025": the month's query compares by type.
  EXPECT_EQ(record.value(keys::kYear), QVariant(qint64(2025)));
  EXPECT_EQ(record.value(keys::kMonth), QStringLiteral("03 Mars"));
  EXPECT_EQ(record.value(keys::kTitle), QStringLiteral("Facture Eau"));
  const QString path = record.value(keys::kStoragePath).toString();
  // For example accounting_proofs/<uid>/2025/03 Mars/<ms>_Facture.png, where <ms> is the test
  // clock's local time in milliseconds since the epoch; the picked name keeps its .png ending even
  // though the stored content is JPEG.
  const QString expected = QStringLiteral("accounting_proofs/%1/2025/03 Mars/%2_Facture.png")
                               .arg(user.uid)
                               .arg(clock->localDateTime().toMSecsSinceEpoch());
  EXPECT_EQ(path, expected);
  EXPECT_EQ(storage()->contentType(path), QStringLiteral("image/jpeg"));
  // The record's image URL is exactly what the storage itself gives for that path.
  EXPECT_EQ(record.value(keys::kImageUrl), await(storage()->downloadUrl(path)));

  EXPECT_TRUE(shows(QStringLiteral("1 justificatifs pour 03 Mars 2025")));
  ASSERT_EQ(tiles().size(), 1);
  EXPECT_EQ(tiles().first()->title(), QStringLiteral("Facture Eau"));
  ui::NetworkImage* picture = tiles().first()->picture();
  // The tile's picture must actually load from the stored URL.
  ASSERT_TRUE(
      UiDriver::waitUntil([&] { return picture->status() == ui::NetworkImage::Status::Loaded; }));
}

TEST_F(JustificatifsGalleryTest, TheSameFileTwiceGivesTwoRecordsAndTwoObjects) {
  openGallery();
  upload(QStringLiteral("Facture.png"), QStringLiteral("Premier"));
  // 1000 microseconds is one millisecond, so the second upload gets a different millisecond prefix
  // and its own object path.
  clock->advanceMicroseconds(1000);
  upload(QStringLiteral("Facture.png"), QStringLiteral("Second"));
  EXPECT_EQ(storedProofs().size(), 2);
  EXPECT_EQ(storedObjects().size(), 2);
  ASSERT_EQ(tiles().size(), 2);
  // The newest upload comes first in the grid.
  EXPECT_EQ(tiles().first()->title(), QStringLiteral("Second"));
  EXPECT_TRUE(shows(QStringLiteral("2 justificatifs pour 03 Mars 2025")));
}

TEST_F(JustificatifsGalleryTest, ACancelledPickerOrDialogOrABlankTitleStoresNothing) {
  openGallery();
  struct Case {
    const char* name;
    std::function<void(ui::ModalRoute*)> answer;
  };
  // Four ways of leaving the dialog that must store nothing: a title of spaces only, Annuler,
  // Escape, and a click outside the dialog's content.
  const QList<Case> cases{
      {"blank title",
       [](ui::ModalRoute* dialog) {
         UiDriver::type(UiDriver::findField(QStringLiteral("Titre (ex: Facture Eau)"), dialog),
                        QStringLiteral("   "));
         UiDriver::click(UiDriver::findButton(QStringLiteral("Ajouter"), dialog));
       }},
      {"Annuler",
       [](ui::ModalRoute* dialog) {
         UiDriver::type(UiDriver::findField(QStringLiteral("Titre (ex: Facture Eau)"), dialog),
                        QStringLiteral("Facture"));
         UiDriver::click(UiDriver::findButton(QStringLiteral("Annuler"), dialog));
       }},
      {"Escape", [](ui::ModalRoute* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
      {"click outside",
       [](ui::ModalRoute* dialog) { QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2)); }},
  };
  // Each pass queues a file, opens the dialog, answers it and waits for it to close before the
  // next one.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    pick(QStringLiteral("Facture.png"));
    pressAdd();
    ui::ModalRoute* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    each.answer(dialog);
    ASSERT_TRUE(UiDriver::waitUntil([&] { return !dialog->isOpen(); }));
  }
  // The picker answers nothing once its queue is empty, as a cancelled dialog does.
  pressAdd();
  QCoreApplication::processEvents();
  // Five requests: one for each of the four cases plus the last press made with an empty queue.
  EXPECT_EQ(picker->requests, 5);
  EXPECT_EQ(ui::ModalRoute::topmostOver(&window), nullptr);
  EXPECT_TRUE(storedProofs().isEmpty());
  EXPECT_TRUE(storedObjects().isEmpty());
  EXPECT_TRUE(shows(QStringLiteral("0 justificatifs pour 03 Mars 2025")));
}

// The same month in two years; opening on March 2025 must show only the 2025 record.
TEST_F(JustificatifsGalleryTest, ADocumentShowsOnlyInItsOwnYearAndMonth) {
  seedProof(2025, QStringLiteral("03 Mars"), {{keys::kTitle, QStringLiteral("Mars 2025")}});
  seedProof(2024, QStringLiteral("03 Mars"), {{keys::kTitle, QStringLiteral("Mars 2024")}});
  openGallery();
  ASSERT_EQ(tiles().size(), 1);
  EXPECT_EQ(tiles().first()->title(), QStringLiteral("Mars 2025"));

  chooseMonth(QStringLiteral("04 Avril"));
  waitForGallery();
  EXPECT_TRUE(shows(QStringLiteral("0 justificatifs pour 04 Avril 2025")));

  // Back to March, then to 2024, each change starting its own load; only the 2024 record may show
  // at the end.
  chooseMonth(QStringLiteral("03 Mars"));
  chooseYear(2024);
  waitForGallery();
  ASSERT_EQ(tiles().size(), 1);
  EXPECT_EQ(tiles().first()->title(), QStringLiteral("Mars 2024"));
}

TEST_F(JustificatifsGalleryTest, ARecordWithoutTitleOrImageShowsSansTitreAndTheBrokenPicture) {
  // No extra fields, so the record has no title, storage path or image URL.
  seedProof(2025, QStringLiteral("03 Mars"), {});
  openGallery();
  ASSERT_EQ(tiles().size(), 1);
  EXPECT_EQ(tiles().first()->title(), QStringLiteral("Sans titre"));
  ui::NetworkImage* picture = tiles().first()->picture();
  ASSERT_TRUE(
      UiDriver::waitUntil([&] { return picture->status() == ui::NetworkImage::Status::Failed; }));
  EXPECT_TRUE(UiDriver::waitUntil([&] {
    for (auto* icon : picture->findChildren<ui::IconLabel*>())
      if (icon->accessibleName() == QStringLiteral("Image indisponible")) return icon->isVisible();
    return false;
  }));
}

TEST_F(JustificatifsGalleryTest, DeletingAfterConfirmationRemovesRecordAndImage) {
  openGallery();
  upload(QStringLiteral("Facture.png"), QStringLiteral("Facture"));
  const QString path = storedProofs().first().data.value(keys::kStoragePath).toString();

  // Refused first, then confirmed through the screen reader's press action.
  for (const QString& answer : {QStringLiteral("Annuler"), QStringLiteral("Supprimer")}) {
    const qsizetype before = storedProofs().size();
    QAccessibleInterface* close =
        QAccessible::queryAccessibleInterface(tiles().first()->closeButton());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(QAccessible::Name), QStringLiteral("Supprimer"));
    close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ui::ModalRoute* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(UiDriver::findLabel(QStringLiteral("Cette action est irréversible."), dialog),
              nullptr);
    UiDriver::click(UiDriver::findButton(answer, dialog));
    ASSERT_TRUE(UiDriver::waitUntil([&] { return !dialog->isOpen(); }));
    if (answer == QStringLiteral("Supprimer")) {
      // Only the confirmed pass waits for the record to go.
      ASSERT_TRUE(UiDriver::waitUntil([&] { return storedProofs().size() < before; }));
    }
    waitForGallery();
    if (answer == QStringLiteral("Annuler")) {
      EXPECT_EQ(storedProofs().size(), 1);
      EXPECT_EQ(tiles().size(), 1);
    }
  }
  // Deleting must remove the stored object as well as the record.
  EXPECT_TRUE(storedProofs().isEmpty());
  EXPECT_TRUE(storedObjects().isEmpty());
  EXPECT_TRUE(shows(QStringLiteral("0 justificatifs pour 03 Mars 2025")));
  EXPECT_TRUE(shows(QStringLiteral("Aucun justificatif")));
}

TEST_F(JustificatifsGalleryTest, ARecordWithoutItsImageIsStillDeleted) {
  // No storage path at all, and a path whose object is already gone.
  seedProof(2025, QStringLiteral("03 Mars"), {{keys::kTitle, QStringLiteral("Sans chemin")}});
  // A path whose object was never stored.
  seedProof(2025, QStringLiteral("03 Mars"),
            {{keys::kTitle, QStringLiteral("Image perdue")},
             {keys::kStoragePath,
              QStringLiteral("accounting_proofs/%1/2025/03 Mars/1_x.png").arg(user.uid)}});
  openGallery();
  ASSERT_EQ(tiles().size(), 2);
  // left counts the records expected after each deletion: 1, then 0; each pass deletes the first
  // tile shown.
  for (int left = 1; left >= 0; --left) {
    UiDriver::click(tiles().first()->closeButton());
    ui::ModalRoute* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    UiDriver::click(UiDriver::findButton(QStringLiteral("Supprimer"), dialog));
    ASSERT_TRUE(UiDriver::waitUntil([&] { return storedProofs().size() == left; }));
    waitForGallery();
    ASSERT_TRUE(UiDriver::waitUntil([&] { return tiles().size() == left; }));
  }
}

TEST_F(JustificatifsGalleryTest, LoadsInQuickSuccessionEndOnTheMonthChosenLast) {
  seedProof(2025, QStringLiteral("03 Mars"), {{keys::kTitle, QStringLiteral("Mars")}});
  seedProof(2025, QStringLiteral("05 Mai"), {{keys::kTitle, QStringLiteral("Mai")}});
  // Wraps the database installed now and reinstalls the services with only the database replaced,
  // so the screen built next sends its queries through HeldQueries.
  auto held = std::make_shared<HeldQueries>(app::services().database);
  app::AppServices installed = app::services();
  installed.database = held;
  app::installServices(installed);
  // Built by hand rather than with openGallery, whose wait for the first load would never end
  // while that load is held.
  screen = new app::DesktopComptabiliteScreen();
  window.layout()->addWidget(screen);
  ASSERT_TRUE(UiDriver::showActive(&window));
  UiDriver::click(UiDriver::findButton(QStringLiteral("Justificatifs"), screen));
  chooseMonth(QStringLiteral("04 Avril"));
  chooseMonth(QStringLiteral("05 Mai"));
  // Three held queries: March from the first load, then April, then May.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return held->held.size() == 3; }));
  // May answers first, then the slow March and April loads.
  held->release(2);
  // March and April answer after May; the checks below require these older answers to leave the
  // May result in place.
  held->release(0);
  held->release(1);
  waitForGallery();
  // Lets any late answer be handled before the tiles are read.
  QCoreApplication::processEvents();
  ASSERT_EQ(tiles().size(), 1);
  EXPECT_EQ(tiles().first()->title(), QStringLiteral("Mai"));
  EXPECT_TRUE(shows(QStringLiteral("1 justificatifs pour 05 Mai 2025")));
}

TEST_F(JustificatifsGalleryTest, AFailedLoadAfterAMonthChangeEmptiesTheGallery) {
  seedProof(2025, QStringLiteral("03 Mars"), {{keys::kTitle, QStringLiteral("Mars")}});
  // Installed before the screen exists, so the screen queries through it; queries only start
  // failing once fail() is called.
  auto faulty = FaultyDatabase::install();
  openGallery();
  ASSERT_EQ(tiles().size(), 1);
  // Only queries on kProofs fail from here on, so the March load above has already succeeded.
  faulty->fail(FaultyDatabase::Operation::Query, kProofs);
  chooseMonth(QStringLiteral("04 Avril"));
  waitForGallery();
  EXPECT_TRUE(tiles().isEmpty());
  EXPECT_TRUE(shows(QStringLiteral("0 justificatifs pour 04 Avril 2025")));
}

TEST_F(JustificatifsGalleryTest, AMonthChangedDuringAnUploadKeepsRecordAndImageInOneMonth) {
  openGallery();
  pick(QStringLiteral("Facture.png"));
  pressAdd();
  ui::ModalRoute* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // The month changes while the dialog is open; the record and its object must both stay in March,
  // the month shown when the upload began.
  chooseMonth(QStringLiteral("04 Avril"));
  UiDriver::type(UiDriver::findField(QStringLiteral("Titre (ex: Facture Eau)"), dialog),
                 QStringLiteral("Facture"));
  UiDriver::click(UiDriver::findButton(QStringLiteral("Ajouter"), dialog));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return storedProofs().size() == 1; }));
  const QVariantMap record = storedProofs().first().data;
  EXPECT_EQ(record.value(keys::kMonth), QStringLiteral("03 Mars"));
  EXPECT_TRUE(record.value(keys::kStoragePath).toString().contains(QStringLiteral("/03 Mars/")));
  waitForGallery();
  // The gallery itself follows the new month and shows April's empty count.
  EXPECT_TRUE(shows(QStringLiteral("0 justificatifs pour 04 Avril 2025")));
}

TEST_F(JustificatifsGalleryTest, APickedNameCannotPlaceTheImageOutsideTheUsersMonthFolder) {
  openGallery();
  // Names that try to climb out with "..", use a backslash, or add a subfolder.
  for (const QString& name : {QStringLiteral("../../autre/x.png"), QStringLiteral("..\\x.png"),
                              QStringLiteral("a/b.png")}) {
    SCOPED_TRACE(name.toStdString());
    // Keeps each upload's millisecond prefix distinct.
    clock->advanceMicroseconds(1000);
    upload(name, QStringLiteral("Piege"));
  }
  const QString folder = QStringLiteral("accounting_proofs/%1/2025/03 Mars/").arg(user.uid);
  ASSERT_EQ(storedProofs().size(), 3);
  for (const platform::DocumentSnapshot& proof : storedProofs()) {
    const QString path = proof.data.value(keys::kStoragePath).toString();
    EXPECT_TRUE(path.startsWith(folder)) << path.toStdString();
    // Five segments: the collection, the user id, the year, the month and a single file name.
    EXPECT_EQ(platform::StoragePath::segments(path).size(), 5) << path.toStdString();
  }
  for (const QString& object : storedObjects())
    EXPECT_TRUE(object.startsWith(folder)) << object.toStdString();
}

TEST(JustificatifsGridTest, ColumnsAreTheWidthOverTileAndGapRoundedUpAndAtLeastOne) {
  // A new column starts past each multiple of 216: 216 gives one, 217 two, 433 three, and a width
  // of 0 still gives one.
  const QList<QPair<int, int>> cases{{0, 1}, {216, 1}, {217, 2}, {432, 2}, {433, 3}};
  for (const auto& [width, columns] : cases)
    EXPECT_EQ(app::JustificatifsGrid::columnCount(width), columns) << width;
}

}  // namespace
}  // namespace corvane::test
