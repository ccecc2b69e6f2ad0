#pragma once
// Section 2 of the shell, "Paiements": every payment of the signed-in user, newest first, with
// a search, the count in the header, and for each payment its receipt PDF, the modify dialog
// and its deletion with its receipts. The payments load when the screen opens and after each
// of its writes; the apartments, used only to name a payment's apartment, once at opening.
// Results are applied only while the screen exists. GUI thread only.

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

class DesktopPaiementsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DesktopPaiementsScreen(QWidget* parent = nullptr);

  const QList<QVariantMap>& payments() const { return _payments; }
  const QList<QVariantMap>& filteredPayments() const { return _filteredPayments; }
  bool isLoading() const { return _isLoading; }
  ui::LazyRecordView* list() const;
  ui::SearchField* searchField() const { return _searchController; }

 private:
  QWidget* buildHeader();
  QWidget* buildListPanel();
  void showContent();

  void _getCurrentUserId();
  QCoro::Task<> _loadPayments();
  QCoro::Task<> _loadApartments();
  void _filterPayments();
  QString _getApartmentInfo(const QVariant& apartmentId) const;
  QWidget* makeCard(const QVariantMap& payment);
  void _showPaymentOptions(const QVariantMap& payment);
  QCoro::Task<> _showModifyPaymentDialog(QVariantMap payment);
  QCoro::Task<> _confirmDeletePayment(QVariantMap payment);
  QCoro::Task<> _updatePayment(QString paymentId, QVariantMap values);
  QCoro::Task<> _deletePayment(QString paymentId);
  QCoro::Task<> _generatePDFForPayment(QVariantMap payment);

  QList<QVariantMap> _payments;
  QList<QVariantMap> _apartments;
  ApartmentLookup _apartmentLookup;
  bool _isLoading = true;
  QString _userId;
  ui::SearchField* _searchController = nullptr;
  QList<QVariantMap> _filteredPayments;

  ui::SectionHeader* _header = nullptr;
  RecordListPanel* _panel = nullptr;
};

}  // namespace corvane::app
