#pragma once
// Section 4 of the shell, "Reçus": every receipt of the signed-in user, newest first by its
// record date, with a search and the count in the header; a receipt can be deleted alone or
// its PDF regenerated with the managing agent's current details, which are copied into the
// receipt first when they changed. The receipts load when the screen opens and after each
// deletion; a regeneration updates its record in place. Results are applied only while the
// screen exists. GUI thread only.

#include "desktop_ui/RecordListScreen.h"

namespace corvane::app {

class DesktopRecusScreen : public RecordListScreen {
  Q_OBJECT

 public:
  explicit DesktopRecusScreen(QWidget* parent = nullptr);

  const QList<QVariantMap>& receipts() const { return records(); }
  const QList<QVariantMap>& filteredReceipts() const { return shownRecords(); }

 private:
  void sortLoaded(QList<QVariantMap>& receipts) const override;
  RecordSearch::SearchedTexts searchedTexts() const override;
  QWidget* makeCard(const QVariantMap& receipt) override;
  void apartmentsArrived() override;

  QCoro::Task<> _loadReceipts() { return loadRecords(); }
  QString _getApartmentInfo(const QVariant& apartmentId) const;
  QCoro::Task<> _deleteReceipt(QVariantMap receipt);
  QCoro::Task<> _regeneratePDF(QVariantMap receipt);
};

}  // namespace corvane::app
