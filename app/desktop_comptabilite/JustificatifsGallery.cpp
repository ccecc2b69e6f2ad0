/*
 * Shows the selected month's supporting documents. A query on the accounting proofs collection
 * fetches the user's records for the year and month, newest first. Every change of the loading
 * flag rebuilds the content: a spinner, or a count row with the add button followed by an empty
 * box or a grid of tiles. An upload picks an image, asks for a title, stores the bytes, fetches
 * their URL, adds a record and reloads. A delete asks for confirmation, removes the stored object
 * and then the record, and reloads. Loads are numbered so that only the latest one is applied, and
 * a StillShown guard is checked after the awaits.
 */
#include "desktop_comptabilite/JustificatifsGallery.h"

#include <qcoro/qcorofuture.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "desktop_comptabilite/JustificatifTile.h"
#include "desktop_comptabilite/JustificatifTitleDialog.h"
#include "desktop_comptabilite/JustificatifsGrid.h"
#include "desktop_comptabilite/ledger/DesktopComptabiliteScreenState.h"
#include "records/ConsoleLine.h"
#include "records/LoadedRecords.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"
#include "services/Outcomes.h"
#include "ui/AlertDialog.h"
#include "ui/Button.h"
#include "ui/GlassPanel.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/ProgressCircle.h"
#include "ui/StillShown.h"
#include "ui/StyledLabel.h"

namespace corvane::app {

namespace {

// A storage error with this code means the object is already absent, and the delete goes on.
const QString kObjectNotFound = QStringLiteral("object-not-found");
const QString kContentType = QStringLiteral("image/jpeg");
const QColor kDialogBackground = QColor::fromRgba(0xFF16213E);

ui::ButtonStyle addButtonStyle() {
  ui::ButtonStyle style = ui::ButtonStyle::filled();
  style.background = QColor::fromRgba(0xFF0066FF);
  style.foreground = Qt::white;
  style.borderRadius = 8;
  return style;
}

// The "Supprimer" answer is drawn in the failure colour.
ui::ConfirmationRequest deleteConfirmation() {
  ui::ConfirmationRequest request;
  request.title = QStringLiteral("Supprimer ?");
  request.text = QStringLiteral("Cette action est irréversible.");
  request.noLabel = QStringLiteral("Annuler");
  request.yesLabel = QStringLiteral("Supprimer");
  request.yesStyle.foreground = Outcomes::failureColour();
  request.background = kDialogBackground;
  return request;
}

// The picked file's name as one path segment: a name holding a separator or "../" must not
// place the object anywhere but in the month's folder.
QString objectNameOf(qint64 millis, const QString& fileName) {
  QString name = fileName;
  for (const QChar refused : {QChar(u'/'), QChar(u'\\'), QChar(u'\0')})
    name.replace(refused, QLatin1Char('_'));
  // The millisecond prefix keeps two uploads of the same name in separate objects when their times
  // differ. For 123 and "a/../b.jpg" the result is "123_a_.._b.jpg".
  return QString::number(millis) + QLatin1Char('_') + name;
}

QString storagePathOf(const QString& userId, int year, const QString& month, const QString& name) {
  // Joins the collection name, user id, year, month and object name with '/', one segment each.
  return QStringList{collections::kAccountingProofs, userId, QString::number(year), month, name}
      .join(QLatin1Char('/'));
}

platform::Query monthQuery(const QString& userId, int year, const QString& month) {
  return services()
      .database->collection(collections::kAccountingProofs)
      .query()
      .where(keys::kUserId, userId)
      .where(keys::kYear, year)
      .where(keys::kMonth, month)
      .orderByDescending(keys::kCreatedAt);
}

qint64 nowMillis() { return services().clock->localDateTime().toMSecsSinceEpoch(); }

}  // namespace

JustificatifsGallery::JustificatifsGallery(DesktopComptabiliteScreenState* state, QWidget* parent)
    : QWidget(parent), _state(state), _layout(new QVBoxLayout(this)) {
  _layout->setContentsMargins(0, 0, 0, 0);
  _layout->setSpacing(0);
  connect(state, &DesktopComptabiliteScreenState::monthChanged, this,
          [this] { (void)_loadJustificatifs(); });
  _buildJustificatifsGallery();
  (void)_loadJustificatifs();
}

QCoro::Task<> JustificatifsGallery::_loadJustificatifs() {
  // Each load takes the next number, and its result is applied only if no later load has started.
  // Load 1 returning after a month switch started load 2 is dropped.
  const int load = ++_loadsStarted;
  setLoading(true);
  const std::optional<platform::AuthUser> user = services().auth->currentUser();
  // With no signed-in user the spinner is turned off and the list stays as it was.
  if (!user) {
    setLoading(false);
    co_return;
  }
  // The year and month are read before the await, so the result is stored against what was
  // actually queried.
  const int year = _state->selectedYear();
  const QString month = _state->selectedMonth();
  const ui::StillShown shown(this);
  try {
    QCoro::Task<QList<QVariantMap>> query = LoadedRecords::awaitQuery(
        services().database->runQuery(monthQuery(user->uid, year, month)));
    QList<QVariantMap> loaded = co_await query;
    // A load that was overtaken returns without touching the spinner, because the newer load turns
    // it off.
    if (!shown || load != _loadsStarted) co_return;
    _justificatifs = std::move(loaded);
  } catch (const std::exception& error) {
    ConsoleLine::printError(QStringLiteral("Error loading justificatifs: "), error);
    if (!shown || load != _loadsStarted) co_return;
    // The previous list stays only while it is the month asked for.
    if (year != _shownYear || month != _shownMonth) _justificatifs.clear();
  }
  // Records which month the list belongs to. The error path compares against these.
  _shownYear = year;
  _shownMonth = month;
  setLoading(false);
}

QCoro::Task<> JustificatifsGallery::_uploadJustificatif() {
  const std::optional<platform::AuthUser> user = services().auth->currentUser();
  // With no user or no file picker the press does nothing.
  if (!user || !services().filePicker) co_return;
  const QString userId = user->uid;
  const int year = _state->selectedYear();
  const QString month = _state->selectedMonth();
  const ui::StillShown shown(this);
  try {
    const QFuture<std::optional<platform::PickedFile>> picking = services().filePicker->pickImage();
    const std::optional<platform::PickedFile> file = co_await picking;
    // A cancelled pick, or a screen that has been left, ends the upload before anything is stored.
    if (!file || !shown) co_return;
    const std::optional<QString> title = co_await JustificatifTitleDialog::ask(this);
    if (!title || !shown) co_return;
    setLoading(true);
    const std::shared_ptr<platform::ObjectStorage> storage = services().storage;
    // The path is fixed before any await, with the year and month taken at the press, so the
    // object goes to the month that was shown when the user pressed the button.
    const QString path = storagePathOf(userId, year, month, objectNameOf(nowMillis(), file->name));
    const QFuture<QByteArray> reading = services().desktop->readFile(file->path);
    const QByteArray bytes = co_await reading;
    const QFuture<void> upload = storage->putData(path, bytes, kContentType);
    co_await upload;
    const QFuture<QString> addressing = storage->downloadUrl(path);
    const QString url = co_await addressing;
    const QVariantMap record{{keys::kUserId, userId},
                             {keys::kYear, year},
                             {keys::kMonth, month},
                             {keys::kImageUrl, url},
                             {keys::kStoragePath, storage->fullPath(path)},
                             {keys::kTitle, *title},
                             {keys::kCreatedAt, platform::serverTimestamp()}};
    const QFuture<QString> adding =
        services().database->add(collections::kAccountingProofs, record);
    co_await adding;
    if (!shown) co_return;
    // The reload turns the spinner off, and the new record appears in the list.
    co_await _loadJustificatifs();
  } catch (const std::exception& error) {
    ConsoleLine::printError(QStringLiteral("Error uploading justificatif: "), error);
    if (!shown) co_return;
    Outcomes::of(this).failure(QStringLiteral("Erreur upload: "), error);
    // No reload follows a failure, so the spinner is turned off here.
    setLoading(false);
  }
}

// The id and path are taken by value, so they live in the coroutine frame after the tile that
// asked is deleted by a rebuild.
QCoro::Task<> JustificatifsGallery::_deleteJustificatif(QString id, QString storagePath) {
  const ui::StillShown shown(this);
  const ui::Confirmation answer = co_await ui::AlertDialog::confirm(this, deleteConfirmation());
  if (answer != ui::Confirmation::Yes || !shown) co_return;
  setLoading(true);
  try {
    // A record with no storage path loses only its database entry.
    if (!storagePath.isEmpty()) {
      try {
        const QFuture<void> removing = services().storage->remove(storagePath);
        co_await removing;
      } catch (const platform::CloudError& error) {
        // An image already gone must not keep its record for ever.
        if (error.code() != kObjectNotFound) throw;
      }
    }
    const QFuture<void> deleting = services().database->remove(collections::kAccountingProofs, id);
    co_await deleting;
    if (!shown) co_return;
    co_await _loadJustificatifs();
  } catch (const std::exception& error) {
    ConsoleLine::printError(QStringLiteral("Error deleting justificatif: "), error);
    // After a failure the list stays as it was, and only the spinner goes away.
    if (shown) setLoading(false);
  }
}

// Each change of the flag rebuilds the whole content.
void JustificatifsGallery::setLoading(bool loading) {
  _isLoadingJustificatifs = loading;
  _buildJustificatifsGallery();
}

void JustificatifsGallery::_buildJustificatifsGallery() {
  // The old content may hold the button whose press led here, so it goes on the next turn; it
  // is hidden now and its successor shown now (a layout would only show it on the next turn),
  // so that no one ever sees both or neither.
  if (_content) {
    _content->hide();
    _content->deleteLater();
  }
  _content = new QWidget(this);
  // _grid is set again only when a grid is built, so it stays null while loading or empty.
  _grid = nullptr;
  auto* column = new QVBoxLayout(_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  if (_isLoadingJustificatifs) {
    column->addWidget(new ui::ProgressCircle(_content), 0, Qt::AlignCenter);
  } else {
    column->addWidget(buildCountRow());
    column->addWidget(_justificatifs.isEmpty() ? buildEmptyBox() : (_grid = buildGrid()));
  }
  _layout->addWidget(_content);
  // A hidden gallery leaves its content to be shown with it later.
  if (isVisible()) _content->show();
}

// Three records give "3 justificatifs pour <month> <year>", using the state's current selection.
QWidget* JustificatifsGallery::buildCountRow() {
  auto* row = new QWidget(_content);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const QString count = QStringLiteral("%1 justificatifs pour %2 %3")
                            .arg(_justificatifs.size())
                            .arg(_state->selectedMonth())
                            .arg(_state->selectedYear());
  layout->addWidget(new ui::StyledLabel(count, {QColor::fromRgba(0xFFB0B0B0), 14}, row));
  layout->addStretch(1);
  auto* add = new ui::Button(QStringLiteral("Ajouter un justificatif"), addButtonStyle(), row);
  add->setIconGlyph(ui::MaterialIcons::addPhotoAlternate);
  connect(add, &ui::Button::clicked, this, [this] { (void)_uploadJustificatif(); });
  layout->addWidget(add);
  return row;
}

QWidget* JustificatifsGallery::buildEmptyBox() {
  ui::BoxDecoration look;
  look.borderColor = QColor::fromRgbF(1, 1, 1, 0.1);
  look.borderWidth = 1;
  look.borderRadius = 12;
  auto* box = new ui::GlassPanel(look, _content);
  box->setFixedHeight(200);
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(8);
  layout->addStretch(1);
  layout->addWidget(
      new ui::IconLabel(
          ui::Icon{ui::MaterialIcons::imageNotSupported, 48, QColor::fromRgbF(1, 1, 1, 0.24)}, box),
      0, Qt::AlignHCenter);
  layout->addWidget(new ui::StyledLabel(QStringLiteral("Aucun justificatif"),
                                        {QColor::fromRgbF(1, 1, 1, 0.54), 14}, box),
                    0, Qt::AlignHCenter);
  layout->addStretch(1);
  return box;
}

// Each tile's delete request carries its record's id and storage path, copied into the connection.
JustificatifsGrid* JustificatifsGallery::buildGrid() {
  auto* grid = new JustificatifsGrid(_content);
  for (const QVariantMap& record : _justificatifs) {
    auto* tile = new JustificatifTile(record, grid);
    const QString id = record.value(keys::kId).toString();
    const QVariant path = record.value(keys::kStoragePath);
    // A record without a path text loses only itself.
    const QString storagePath = path.typeId() == QMetaType::QString ? path.toString() : QString();
    connect(tile, &JustificatifTile::deleteRequested, this,
            [this, id, storagePath] { (void)_deleteJustificatif(id, storagePath); });
    grid->addTile(tile);
  }
  return grid;
}

}  // namespace corvane::app
