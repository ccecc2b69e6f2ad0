#pragma once
// Section 2 of the shell, "Paiements": every payment of the signed-in user, newest first, with
// a search, the count in the header, and for each payment its receipt PDF, the modify dialog
// and its deletion with its receipts. The payments load when the screen opens and after each
// of its writes; the apartments, used only to name a payment's apartment, once at opening.
// Results are applied only while the screen exists. GUI thread only.

#include "desktop_ui/RecordListScreen.h"

namespace corvane::app {

class DesktopPaiementsScreen : public RecordListScreen {
  Q_OBJECT

 public:
  explicit DesktopPaiementsScreen(QWidget* parent = nullptr);

  const QList<QVariantMap>& payments() const { return records(); }
  const QList<QVariantMap>& filteredPayments() const { return shownRecords(); }

 private:
  void sortLoaded(QList<QVariantMap>& payments) const override;
  RecordSearch::SearchedTexts searchedTexts() const override;
  QWidget* makeCard(const QVariantMap& payment) override;
  void apartmentsArrived() override;

  QCoro::Task<> _loadPayments() { return loadRecords(); }
  QString _getApartmentInfo(const QVariant& apartmentId) const;
  void _showPaymentOptions(const QVariantMap& payment);
  QCoro::Task<> _showModifyPaymentDialog(QVariantMap payment);
  QCoro::Task<> _confirmDeletePayment(QVariantMap payment);
  QCoro::Task<> _updatePayment(QString paymentId, QVariantMap values);
  QCoro::Task<> _deletePayment(QString paymentId);
  QCoro::Task<> _generatePDFForPayment(QVariantMap payment);
};

}  // namespace corvane::app
