#pragma once
// Section 4 of the shell, "Reçus": every receipt of the signed-in user, newest first by its
// record date, with a search and the count in the header; a receipt can be deleted alone or
// its PDF regenerated with the managing agent's current details, which are copied into the
// receipt first when they changed. The receipts load when the screen opens and after each
// deletion; a regeneration updates its record in place. Results are applied only while the
// screen exists. GUI thread only.

#include <qcoro/qcorotask.h>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include "records/ApartmentLookup.h"

namespace corvane::ui {
class LazyRecordView;
class SearchField;
class SectionHeader;
}  // namespace corvane::ui

namespace corvane::app {

class RecordListPanel;

class DesktopRecusScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DesktopRecusScreen(QWidget* parent = nullptr);

  const QList<QVariantMap>& receipts() const { return _receipts; }
  const QList<QVariantMap>& filteredReceipts() const { return _filteredReceipts; }
  bool isLoading() const { return _isLoading; }
  ui::LazyRecordView* list() const;
  ui::SearchField* searchField() const { return _searchController; }

 private:
  QWidget* buildHeader();
  QWidget* buildListPanel();
  void showContent();

  void _getCurrentUserId();
  QCoro::Task<> _loadReceipts();
  QCoro::Task<> _loadApartments();
  void _filterReceipts();
  QString _getApartmentInfo(const QVariant& apartmentId) const;
  QWidget* makeCard(const QVariantMap& receipt);
  QCoro::Task<> _deleteReceipt(QVariantMap receipt);
  QCoro::Task<> _regeneratePDF(QVariantMap receipt);
  // Sets the managing agent's details of the receipt `id` in both lists.
  void storeDetailsInPlace(const QString& id, const QVariantMap& details);

  QList<QVariantMap> _receipts;
  QList<QVariantMap> _apartments;
  ApartmentLookup _apartmentLookup;
  bool _isLoading = true;
  QString _userId;
  ui::SearchField* _searchController = nullptr;
  QList<QVariantMap> _filteredReceipts;

  ui::SectionHeader* _header = nullptr;
  RecordListPanel* _panel = nullptr;
};

}  // namespace corvane::app
