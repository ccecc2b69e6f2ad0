#pragma once
// What the payments and receipts sections share: the header with the count of the records
// shown and a refresh button, the search field, and the list panel; the load of the user's
// records when the screen opens, on refresh and after the section's writes (the whole list
// shows again, the search text kept), and the load of the user's apartments once at opening.
// Each section says what it lists and how: its texts, its order, what its search looks into and
// its cards. Results are applied only while the screen exists. GUI thread only.

#include <qcoro/qcorotask.h>
#include <QColor>
#include <QFuture>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include "desktop_ui/RecordSearch.h"
#include "records/ApartmentLookup.h"
#include "ui/Icon.h"

namespace corvane::ui {
class LazyRecordView;
class SearchField;
class SectionHeader;
}  // namespace corvane::ui

namespace corvane::app {

class RecordListPanel;

class RecordListScreen : public QWidget {
  Q_OBJECT

 public:
  // What a section lists and the texts it shows around it.
  struct Section {
    QString title;
    // The header's subtitle, "%1" standing for the number of records shown.
    QString subtitle;
    QString badgeGlyph;
    QColor badgeColour;
    QColor refreshColour;
    QString searchHint;
    ui::Icon emptyIcon;
    QString emptyTitle;
    QString emptyHint;
    int rowHeight = 0;
    QString collection;
    // The console line's start when the records cannot be read.
    QString loadFailure;
  };

  bool isLoading() const { return _isLoading; }
  ui::LazyRecordView* list() const;
  ui::SearchField* searchField() const { return _searchController; }

 protected:
  RecordListScreen(Section section, QWidget* parent);

  // Reads the signed-in user and starts both loads; the section's constructor calls it last,
  // once the section can answer for its records.
  void _getCurrentUserId();
  QCoro::Task<> loadRecords();
  // Shows the records that hold the search text.
  void filterRecords();
  // Sets `changes` into the record `id` where it is held and shown, without a reload.
  void updateInPlace(const QString& id, const QVariantMap& changes);
  // Prepares the search again, away from the GUI thread (what it looks into changed).
  void indexSearch();

  // The records as last loaded, in display order, and those shown.
  const QList<QVariantMap>& records() const { return _records; }
  const QList<QVariantMap>& shownRecords() const { return _filteredRecords; }

  virtual void sortLoaded(QList<QVariantMap>& records) const = 0;
  // What the search looks into, as a function that holds what it reads: it runs on another
  // thread.
  virtual RecordSearch::SearchedTexts searchedTexts() const = 0;
  virtual QWidget* makeCard(const QVariantMap& record) = 0;
  // The apartments arrived: the cards that name them follow.
  virtual void apartmentsArrived() = 0;

  QList<QVariantMap> _apartments;
  ApartmentLookup _apartmentLookup;
  bool _isLoading = true;
  QString _userId;
  ui::SearchField* _searchController = nullptr;

 private:
  QWidget* buildHeader();
  QWidget* buildListPanel();
  void showContent();
  QCoro::Task<> _loadApartments();

  Section _section;
  QList<QVariantMap> _records;
  QList<QVariantMap> _filteredRecords;
  RecordSearch _search;
  // The search being prepared for the records now held, taken by the first search that needs it.
  QFuture<RecordSearch> _searchBeingPrepared;
  ui::SectionHeader* _header = nullptr;
  RecordListPanel* _panel = nullptr;
};

}  // namespace corvane::app
