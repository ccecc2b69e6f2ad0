/*
 * Holds the payment sheet's controllers and does its work: opening a cleared sheet for an
 * apartment, filling fields through picker sheets, working out the amount, and storing a payment,
 * then its receipt, then the receipt's PDF. The sheet reads and writes these controllers directly,
 * and their textChanged signals keep it current. The pickers and the save check after their awaits
 * that the screen is still shown before writing the form. A saving flag lets one save run at a
 * time.
 */
#include "desktop_ui/apartments/PaymentForm.h"

#include <qcoro/qcorofuture.h>

#include <exception>
#include <optional>

#include "desktop_ui/apartments/PaymentCalculation.h"
#include "desktop_ui/apartments/PaymentEntrySheet.h"
#include "pdf_receipt_generator/PDFReceiptGenerator.h"
#include "records/Amount.h"
#include "records/ConsoleLine.h"
#include "records/ReceiptRecord.h"
#include "records/RecordNames.h"
#include "records/SyndicSettings.h"
#include "records/Vocabularies.h"
#include "services/AppServices.h"
#include "services/Outcomes.h"
#include "ui/MaterialIcons.h"
#include "ui/ProgressScope.h"
#include "ui/StillShown.h"

namespace corvane::app {

namespace {

// Picker heights: the short one for payment types, the tall one for months, years and methods.
constexpr int kTypePickerHeight = 200;
constexpr int kListPickerHeight = 400;

const QString kMois = QStringLiteral("mois");

// Each choice's value becomes the entry key that lands in the controller, and its name becomes the
// shown text.
QList<ui::PickerEntry> entriesOf(const QList<Choice>& choices) {
  QList<ui::PickerEntry> entries;
  for (const Choice& choice : choices) entries.append({choice.value, choice.name, {}});
  return entries;
}

QList<ui::PickerEntry> monthEntries() {
  QList<ui::PickerEntry> entries;
  for (const QString& code : Vocabularies::monthCodes())
    entries.append({code, Vocabularies::monthName(code), {}});
  return entries;
}

// Counted when the picker opens, so a sheet left open over New Year offers the new years.
QList<ui::PickerEntry> yearEntries() {
  QList<ui::PickerEntry> entries;
  for (const QString& year : Vocabularies::yearChoices(*services().clock))
    entries.append({year, year, {}});
  return entries;
}

QList<ui::PickerEntry> methodEntries() {
  using ui::MaterialIcons;
  const QList<QString> icons = {MaterialIcons::payments,     MaterialIcons::accountBalance,
                                MaterialIcons::receipt,      MaterialIcons::creditCard,
                                MaterialIcons::phoneAndroid, MaterialIcons::moreHoriz};
  QList<ui::PickerEntry> entries = entriesOf(Vocabularies::paymentMethods());
  // Icons are paired with payment methods by position. Methods past the sixth get no icon, and
  // icons beyond the number of methods go unused.
  for (int i = 0; i < entries.size() && i < icons.size(); ++i) entries[i].iconGlyph = icons[i];
  return entries;
}

// The keys of the new receipt that its PDF is made from.
QVariantMap receiptDataOf(const QVariantMap& receipt) {
  // A key the receipt lacks is inserted as an invalid QVariant rather than skipped.
  QVariantMap data;
  for (const QString& key :
       {keys::kReceiptNumber, keys::kMontant, keys::kMethode, keys::kPeriode, keys::kType,
        keys::kSyndicName, keys::kSyndicAddress, keys::kSyndicCity}) {
    data.insert(key, receipt.value(key));
  }
  return data;
}

}  // namespace

// The screen is the parent for the sheet, the target of messages, and what StillShown watches. The
// callback receives an apartment id whenever a payment has been stored.
PaymentForm::PaymentForm(QWidget* screen, const QString& userId,
                         std::function<void(const QString&)> onPaymentStored)
    : _screen(screen), _userId(userId), _onPaymentStored(std::move(onPaymentStored)) {}

PaymentForm::~PaymentForm() = default;

PaymentEntrySheet* PaymentForm::sheet() const { return _sheet; }

// Clears first so the new sheet's first refresh shows an empty form. Each call opens a new sheet
// and keeps the pointer to the latest one.
void PaymentForm::_addPayment(const QVariantMap& apartment) {
  _clearPaymentForm();
  _sheet = PaymentEntrySheet::open(_screen, *this, apartment);
}

// Clears all eight controllers, the notes included.
void PaymentForm::_clearPaymentForm() {
  for (ui::TextController* field :
       {&_montantController, &_moisController, &_anneeController, &_moisFinController,
        &_anneeFinController, &_methodeController, &_typeController, &_paymentNotesController}) {
    field->clear();
  }
}

int PaymentForm::_calculatePeriodMonths() const {
  return PaymentCalculation::periodMonths(_moisController.text(), _anneeController.text(),
                                          _moisFinController.text(), _anneeFinController.text());
}

QString PaymentForm::_getAmountHint() const {
  return PaymentCalculation::amountHint(_typeController.text());
}

// Writes the amount into the montant controller, then shows it in a brief message even when it is
// 0. Example: type "periode", charges "800", March to May of one year gives 3 months and 800 × 3 =
// 2400, formatted to two decimals.
void PaymentForm::_calculateAmount(const QVariantMap& apartment) {
  const QString amount = Amount::twoDecimals(PaymentCalculation::amount(
      apartment.value(keys::kCharges), _typeController.text(), _calculatePeriodMonths()));
  _montantController.setText(amount);
  Outcomes::of(_screen).briefSuccess(QStringLiteral("Montant calculé: ") + amount +
                                     QStringLiteral(" DH"));
}

// Opens a picker with the field's current text preselected and writes the chosen value back as
// text. It returns false and leaves the field unchanged when the picker ends with no value or the
// screen has gone meanwhile. Callers use the result to decide whether to recalculate.
QCoro::Task<bool> PaymentForm::_pick(QWidget* context, ui::TextController* field, QString title,
                                     QList<ui::PickerEntry> entries, int height) {
  const ui::StillShown shown(_screen);
  const QFuture<QVariant> choosing =
      ui::PickerSheet::choose(context, title, entries, field->text(), height);
  const QVariant chosen = co_await choosing;
  if (!shown || !chosen.isValid()) co_return false;
  field->setText(chosen.toString());
  co_return true;
}

// Switching to "mois" drops any end month and year so neither the summary nor the calculation
// carries them; the shared start month and year stay. The amount is then recalculated for whatever
// type was chosen, which gives 0 for a type other than "mois" and "periode".
QCoro::Task<> PaymentForm::_selectPaymentType(QWidget* context, QVariantMap apartment) {
  const ui::StillShown shown(_screen);
  const bool chosen = co_await _pick(context, &_typeController, QStringLiteral("Type de paiement"),
                                     entriesOf(Vocabularies::paymentTypes()), kTypePickerHeight);
  if (!chosen || !shown) co_return;
  if (_typeController.text() == kMois) {
    _moisFinController.clear();
    _anneeFinController.clear();
  }
  _calculateAmount(apartment);
}

// Start month and start year picks only fill their controller and do not recompute the amount.
QCoro::Task<> PaymentForm::_selectMonth(QWidget* context) {
  co_await _pick(context, &_moisController, QStringLiteral("Sélectionner le mois"), monthEntries(),
                 kListPickerHeight);
}

QCoro::Task<> PaymentForm::_selectYear(QWidget* context) {
  co_await _pick(context, &_anneeController, QStringLiteral("Sélectionner l'année"), yearEntries(),
                 kListPickerHeight);
}

// A chosen end month recalculates the amount with the new period length; the end year below does
// the same.
QCoro::Task<> PaymentForm::_selectEndMonth(QWidget* context, QVariantMap apartment) {
  const ui::StillShown shown(_screen);
  const bool chosen = co_await _pick(context, &_moisFinController, QStringLiteral("Mois de fin"),
                                     monthEntries(), kListPickerHeight);
  if (chosen && shown) _calculateAmount(apartment);
}

QCoro::Task<> PaymentForm::_selectEndYear(QWidget* context, QVariantMap apartment) {
  const ui::StillShown shown(_screen);
  const bool chosen = co_await _pick(context, &_anneeFinController, QStringLiteral("Année de fin"),
                                     yearEntries(), kListPickerHeight);
  if (chosen && shown) _calculateAmount(apartment);
}

QCoro::Task<> PaymentForm::_selectPaymentMethod(QWidget* context) {
  co_await _pick(context, &_methodeController, QStringLiteral("Méthode de paiement"),
                 methodEntries(), kListPickerHeight);
}

// Braced in PaymentEntry's member order: apartment id (the record's id as text), amount, start
// month and year, end month and year, type, method. Notes are not part of the entry.
PaymentEntry PaymentForm::_entry(const QVariantMap& apartment) const {
  return {apartment.value(keys::kId).toString(),
          _montantController.text(),
          _moisController.text(),
          _anneeController.text(),
          _moisFinController.text(),
          _anneeFinController.text(),
          _typeController.text(),
          _methodeController.text()};
}

// Console output only: the signed-in user's uid or "null", the payment's userId, and whether a
// user is signed in.
void PaymentForm::_printSaveDiagnostics(const QVariantMap& payment) const {
  const std::optional<platform::AuthUser> user = services().auth->currentUser();
  ConsoleLine::print(QStringLiteral("Current Firebase user: ") +
                     (user ? user->uid : QStringLiteral("null")));
  ConsoleLine::print(QStringLiteral("Payment userId: ") + payment.value(keys::kUserId).toString());
  ConsoleLine::print(QStringLiteral("User authenticated: ") +
                     (user ? QStringLiteral("true") : QStringLiteral("false")));
}

QCoro::Task<> PaymentForm::_savePayment(QVariantMap apartment) {
  // The PDF is written after the progress dialog has closed, while the form still holds what
  // was saved: a second press then would store the same payment twice.
  if (_saving) co_return;
  const Outcomes outcomes = Outcomes::of(_screen);
  const PaymentEntry entry = _entry(apartment);
  // The only required fields are amount, start month and start year, each checked after trimming.
  if (entry.montant.trimmed().isEmpty() || entry.mois.trimmed().isEmpty() ||
      entry.annee.trimmed().isEmpty()) {
    outcomes.failure(QStringLiteral("Veuillez remplir au moins le montant, le mois et l'année"));
    co_return;
  }
  const ui::StillShown shown(_screen);
  // From here _saving is true. The SavingFlag destructor resets it on every way out of the
  // coroutine, early return or exception, and through the QPointer it leaves a destroyed form
  // alone.
  const QPointer<PaymentForm> self(this);
  _saving = true;
  struct SavingFlag {
    QPointer<PaymentForm> form;
    ~SavingFlag() {
      if (form) form->_saving = false;
    }
  } savingFlag{self};

  // The user id and the database's shared pointer are taken before the first await, and they serve
  // every step of this save.
  const QString userId = _userId;
  const std::shared_ptr<platform::DocumentDatabase> database = services().database;
  QVariantMap receipt;
  QVariantMap syndicSettings;
  {
    ui::ProgressScope progress(_screen);
    try {
      const QVariantMap payment = PaymentRecord::asAdded(entry, userId, services().clock->now());
      _printSaveDiagnostics(payment);
      // The payment is stored first because its new id goes into the receipt. A failure after this
      // point leaves the payment stored without a receipt and reports the error.
      const QFuture<QString> paymentAdded = database->add(collections::kPayments, payment);
      const QString paymentId = co_await paymentAdded;
      // The callback gets the apartment id as soon as the payment exists, before the receipt is
      // written, and only while the screen is still shown.
      if (shown) _onPaymentStored(entry.appartementId);
      const QString receiptNumber = ReceiptRecord::receiptNumber(services().clock->now());
      QCoro::Task<SyndicSettings::Read> reading = SyndicSettings::read(database, userId);
      // Only the settings part of the read result is kept. It feeds both the receipt record and
      // the PDF.
      syndicSettings = (co_await std::move(reading)).settings;
      const platform::Timestamp dateCreation = services().clock->now();
      const ReceiptSource source{receiptNumber,  paymentId,    apartment,
                                 syndicSettings, dateCreation, services().clock->now()};
      receipt = ReceiptRecord::asAdded(entry, userId, source);
      const QFuture<QString> receiptAdded = database->add(collections::kReceipts, receipt);
      co_await receiptAdded;
      progress.close();
    } catch (const std::exception& error) {
      // The progress dialog is closed on both paths before any message is shown.
      progress.close();
      if (shown) outcomes.failure(QStringLiteral("Erreur lors de l'enregistrement: "), error);
      co_return;
    }
  }
  // If the screen went away meanwhile, no PDF is made and the form is not cleared. The form is
  // cleared only after the PDF step, whether that step succeeded or warned.
  if (!shown) co_return;
  co_await _makeReceiptPdf(apartment, receiptDataOf(receipt), syndicSettings);
  if (!shown) co_return;
  _clearPaymentForm();
}

// Makes the PDF from the apartment, the receipt's chosen keys and the settings. A failure here is
// only logged and shown as a warning, since the payment and receipt are already stored. On success
// the message offers to open the file at the returned path, starting that open without awaiting
// it.
QCoro::Task<> PaymentForm::_makeReceiptPdf(QVariantMap apartment, QVariantMap receiptData,
                                           QVariantMap syndicSettings) {
  const Outcomes outcomes = Outcomes::of(_screen);
  try {
    QCoro::Task<QString> generating =
        PDFReceiptGenerator::generateReceipt(apartment, receiptData, syndicSettings);
    const QString path = co_await std::move(generating);
    outcomes.successWithOpen(QStringLiteral("Paiement et reçu PDF créés avec succès!"),
                             ui::MaterialIcons::checkCircle,
                             [path] { (void)PDFReceiptGenerator::openReceipt(path); });
  } catch (const std::exception& error) {
    ConsoleLine::printError(QStringLiteral("PDF generation error: "), error);
    outcomes.warning(
        QStringLiteral("Paiement enregistré avec succès! (Erreur lors de la création du PDF)"));
  }
}

}  // namespace corvane::app
