/*
 * Runs one record section: a header with a live count and a refresh button, a search field, and a
 * RecordListPanel. loadRecords fetches the section's collection for the signed-in user, sorts it,
 * rebuilds the search index and shows the whole list. filterRecords narrows _records into
 * _filteredRecords by the search text. _loadApartments fills an apartment lookup, and
 * updateInPlace edits loaded records without a reload. Both loads need the _userId that
 * _getCurrentUserId sets.
 */
#include "desktop_ui/RecordListScreen.h"

#include <QVBoxLayout>

#include "desktop_ui/RecordListPanel.h"
#include "desktop_ui/RecordScreenLook.h"
#include "platform/Value.h"
#include "records/FieldLimits.h"
#include "records/RecordNames.h"
#include "records/UserRecords.h"
#include "services/AppServices.h"
#include "theme/AppPalette.h"
#include "ui/IconButton.h"
#include "ui/SearchField.h"
#include "ui/SectionHeader.h"
#include "ui/StillShown.h"
#include "ui/TextField.h"

namespace corvane::app {

namespace {

// Merges changes into every record whose id, in text form, equals id. Keys in changes replace the
// old values, and when nothing matches the list is left unchanged.
void setInto(QList<QVariantMap>& records, const QString& id, const QVariantMap& changes) {
  for (QVariantMap& record : records) {
    if (platform::textForm(record.value(keys::kId)) == id) record.insert(changes);
  }
}

}  // namespace

RecordListScreen::RecordListScreen(Section section, QWidget* parent)
    : QWidget(parent), _section(std::move(section)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, 32, 32, 32);
  column->setSpacing(24);
  column->addWidget(buildHeader());
  _searchController =
      new ui::SearchField(_section.searchHint, RecordScreenLook::searchPanel(), this);
  _searchController->field()->setMaxLength(FieldLimits::kSearch);
  column->addWidget(_searchController);
  column->addWidget(buildListPanel(), 1);
  showContent();
  connect(_searchController, &ui::SearchField::textChanged, this, &RecordListScreen::filterRecords);
}

QWidget* RecordListScreen::buildHeader() {
  // The count starts at 0 until showContent fills it in.
  _header = new ui::SectionHeader(_section.title, _section.subtitle.arg(0),
                                  AppPalette::secondaryText(), this);
  RecordScreenLook::setBadge(_header, _section.badgeGlyph, _section.badgeColour);
  _header->addTrailing(RecordScreenLook::refreshButton(_section.refreshColour, this,
                                                       [this] { (void)loadRecords(); }));
  return _header;
}

QWidget* RecordListScreen::buildListPanel() {
  _panel = new RecordListPanel(
      _section.emptyIcon, _section.emptyTitle, _section.emptyHint, _section.rowHeight,
      [this](const QVariantMap& record) { return makeCard(record); }, this);
  return _panel;
}

ui::LazyRecordView* RecordListScreen::list() const { return _panel->list(); }

void RecordListScreen::showContent() {
  // The subtitle's placeholder takes the shown count, so a search that leaves 3 records displays
  // 3.
  _header->setSubtitle(_section.subtitle.arg(_filteredRecords.size()));
  _isLoading ? _panel->showLoading() : _panel->showRecords(_filteredRecords);
}

void RecordListScreen::_getCurrentUserId() {
  const std::optional<platform::AuthUser> user = services().auth->currentUser();
  // Without a signed-in user nothing loads and _userId stays empty.
  if (!user) return;
  _userId = user->uid;
  (void)loadRecords();
  (void)_loadApartments();
}

QCoro::Task<> RecordListScreen::loadRecords() {
  if (_userId.isEmpty()) co_return;
  _isLoading = true;
  showContent();
  // After the await, a false `shown` ends the load before any member or widget is touched.
  const ui::StillShown shown(this);
  QList<QVariantMap> loaded = co_await UserRecords::loadOrEmpty(
      services().database, _section.collection, _userId, _section.loadFailure);
  if (!shown) co_return;
  sortLoaded(loaded);
  _records = std::move(loaded);
  indexSearch();
  // The search text is not applied again: after a load the whole list shows.
  _filteredRecords = _records;
  _isLoading = false;
  showContent();
}

QCoro::Task<> RecordListScreen::_loadApartments() {
  if (_userId.isEmpty()) co_return;
  const ui::StillShown shown(this);
  QList<QVariantMap> loaded =
      co_await UserRecords::loadOrEmpty(services().database, collections::kApartments, _userId,
                                        QStringLiteral("Error loading apartments: "));
  if (!shown) co_return;
  _apartments = std::move(loaded);
  // The lookup is rebuilt from the new list before apartmentsArrived runs.
  _apartmentLookup = ApartmentLookup(_apartments);
  apartmentsArrived();
}

void RecordListScreen::indexSearch() {
  // The index is built from _records with searchedTexts(); filterRecords collects it on its next
  // call.
  _searchBeingPrepared = RecordSearch::indexed(_records, searchedTexts());
}

void RecordListScreen::filterRecords() {
  if (_searchBeingPrepared.isValid()) {
    // Waits only when the user types within moments of a load.
    _search = _searchBeingPrepared.result();
    _searchBeingPrepared = {};
  }
  // Filtering always starts from the full _records, so deleting characters widens the result
  // again.
  _filteredRecords = _search.matching(_records, _searchController->text());
  showContent();
}

void RecordListScreen::updateInPlace(const QString& id, const QVariantMap& changes) {
  setInto(_records, id, changes);
  setInto(_filteredRecords, id, changes);
  // Rebuilding the index lets later searches match the changed values.
  indexSearch();
}

}  // namespace corvane::app
