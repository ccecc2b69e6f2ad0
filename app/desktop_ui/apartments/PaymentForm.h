#pragma once
// The payment entry sheet's part of the apartments screen's state: its eight controllers, which
// live as long as the state, and its operations. `_addPayment` empties the form and opens the
// sheet for one apartment; the pickers put their value into a controller (the sheet follows the
// controllers); `_savePayment` stores the payment, then its receipt, then writes the receipt's
// PDF, and empties the form once both documents are stored. A save started while another one
// runs stores nothing. Results are applied only while the screen is still shown. GUI thread only.

#include <qcoro/qcorotask.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

#include "records/PaymentRecord.h"
#include "ui/PickerSheet.h"
#include "ui/TextController.h"

class QWidget;

namespace corvane::app {

class PaymentEntrySheet;

class PaymentForm : public QObject {
  Q_OBJECT

 public:
  // `screen` hosts the sheet and its messages; `userId` is the screen state's signed-in user,
  // read at each save; `onPaymentStored` runs with the apartment's id once a payment is stored.
  PaymentForm(QWidget* screen, const QString& userId,
              std::function<void(const QString& apartmentId)> onPaymentStored);
  ~PaymentForm() override;

  ui::TextController _montantController;
  ui::TextController _moisController;
  ui::TextController _anneeController;
  ui::TextController _moisFinController;
  ui::TextController _anneeFinController;
  ui::TextController _methodeController;
  ui::TextController _typeController;
  ui::TextController _paymentNotesController;

  void _addPayment(const QVariantMap& apartment);
  QCoro::Task<> _savePayment(QVariantMap apartment);
  void _clearPaymentForm();
  void _calculateAmount(const QVariantMap& apartment);
  int _calculatePeriodMonths() const;
  QString _getAmountHint() const;

  // Each opens its picker over `context`, the payment sheet.
  QCoro::Task<> _selectPaymentType(QWidget* context, QVariantMap apartment);
  QCoro::Task<> _selectMonth(QWidget* context);
  QCoro::Task<> _selectYear(QWidget* context);
  QCoro::Task<> _selectEndMonth(QWidget* context, QVariantMap apartment);
  QCoro::Task<> _selectEndYear(QWidget* context, QVariantMap apartment);
  QCoro::Task<> _selectPaymentMethod(QWidget* context);

  // The sheet while it is open, or null.
  PaymentEntrySheet* sheet() const;
  bool isSaving() const { return _saving; }

 private:
  // Opens a picker and puts the chosen value into `field`; false when it was dismissed or the
  // screen went away meanwhile.
  QCoro::Task<bool> _pick(QWidget* context, ui::TextController* field, QString title,
                          QList<ui::PickerEntry> entries, int height);
  PaymentEntry _entry(const QVariantMap& apartment) const;
  void _printSaveDiagnostics(const QVariantMap& payment) const;
  // Writes the receipt's PDF and says how it went.
  QCoro::Task<> _makeReceiptPdf(QVariantMap apartment, QVariantMap receiptData,
                                QVariantMap syndicSettings);

  QWidget* _screen;
  const QString& _userId;
  std::function<void(const QString&)> _onPaymentStored;
  QPointer<PaymentEntrySheet> _sheet;
  bool _saving = false;
};

}  // namespace corvane::app
