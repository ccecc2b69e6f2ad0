/*
 * Lists the user's payments on a RecordListScreen, with sorting, search texts, apartment names and
 * receipt data taken from PaymentList. Tapping a card opens a sheet whose three actions each start
 * a coroutine: generate a PDF receipt, modify, or delete. Each coroutine takes a StillShown guard
 * and Outcomes before its first await, logs any failure, and shows its message only while the
 * screen is still shown. A successful update or delete then reloads the list through
 * _loadPayments.
 */
#include "desktop_ui/payments/DesktopPaiementsScreen.h"

#include <qcoro/qcorofuture.h>

#include "desktop_ui/RecordScreenLook.h"
#include "desktop_ui/cards/AnimatedPaymentCard.h"
#include "desktop_ui/payments/ModifyPaymentDialog.h"
#include "desktop_ui/payments/PaymentList.h"
#include "desktop_ui/payments/PaymentTypeLook.h"
#include "pdf_receipt_generator/PDFReceiptGenerator.h"
#include "records/ConsoleLine.h"
#include "records/PaymentRecord.h"
#include "records/RecordNames.h"
#include "records/RecordText.h"
#include "records/SyndicSettings.h"
#include "services/AppServices.h"
#include "services/Outcomes.h"
#include "theme/AppPalette.h"
#include "ui/AlertDialog.h"
#include "ui/LazyRecordView.h"
#include "ui/MaterialIcons.h"
#include "ui/OptionsSheet.h"
#include "ui/ProgressDialog.h"
#include "ui/ProgressScope.h"
#include "ui/StillShown.h"

namespace corvane::app {

namespace {

// Resolves the collection through the shared database service on every call.
platform::CollectionReference collection(const QString& name) {
  return services().database->collection(name);
}

// rowHeight is the card's own height, so the list's rows fit the AnimatedPaymentCard that makeCard
// builds.
RecordListScreen::Section paymentsSection() {
  return {
      .title = QStringLiteral("Paiements"),
      .subtitle = QStringLiteral("Gestion des paiements des appartements (%1 paiements)"),
      .badgeGlyph = ui::MaterialIcons::payment,
      .badgeColour = AppPalette::primaryBlue(),
      .refreshColour = AppPalette::cyanAccent(),
      .searchHint = QStringLiteral("Rechercher par montant, méthode, mois/année, appartement..."),
      .emptyIcon = {ui::MaterialIcons::payment, 64, AppPalette::mutedText()},
      .emptyTitle = QStringLiteral("Aucun paiement trouvé"),
      .emptyHint = QStringLiteral("Les paiements apparaîtront ici une fois ajoutés."),
      .rowHeight = AnimatedPaymentCard::kHeight,
      .collection = collections::kPayments,
      .loadFailure = QStringLiteral("Error loading payments: "),
  };
}

}  // namespace

DesktopPaiementsScreen::DesktopPaiementsScreen(QWidget* parent)
    : RecordListScreen(paymentsSection(), parent) {
  _getCurrentUserId();
}

void DesktopPaiementsScreen::sortLoaded(QList<QVariantMap>& payments) const {
  PaymentList::sortNewestFirst(payments);
}

RecordSearch::SearchedTexts DesktopPaiementsScreen::searchedTexts() const {
  // The lookup is copied into the search function when it is made, so apartments that arrive later
  // are searchable only after the index is rebuilt, as apartmentsArrived does.
  return [apartments = _apartmentLookup](const QVariantMap& payment) {
    return PaymentList::searchedTexts(payment, apartments);
  };
}

void DesktopPaiementsScreen::apartmentsArrived() {
  // The search finds apartment numbers from now on; the shown cards name their apartment.
  indexSearch();
  // The cast holds because makeCard builds every card as an AnimatedPaymentCard.
  for (QWidget* card : list()->builtCards()) {
    static_cast<AnimatedPaymentCard*>(card)->refreshApartmentInfo();
  }
}

QString DesktopPaiementsScreen::_getApartmentInfo(const QVariant& apartmentId) const {
  return PaymentList::apartmentInfo(_apartmentLookup, apartmentId);
}

QWidget* DesktopPaiementsScreen::makeCard(const QVariantMap& payment) {
  PaymentCardActions actions;
  actions.colorForType = &PaymentTypeLook::colorFor;
  actions.iconForType = &PaymentTypeLook::iconFor;
  // The card asks for its apartment text through this callback rather than a fixed string, so
  // refreshApartmentInfo can show apartments that arrive after the card was built.
  actions.apartmentInfoFor = [this](const QVariant& id) { return _getApartmentInfo(id); };
  actions.onTap = [this, payment] { _showPaymentOptions(payment); };
  return new AnimatedPaymentCard(payment, std::move(actions));
}

void DesktopPaiementsScreen::_showPaymentOptions(const QVariantMap& payment) {
  const QString title = QStringLiteral("Paiement ") +
                        RecordText::orFallback(payment, keys::kMontant, QStringLiteral("0")) +
                        QStringLiteral(" DH");
  const QVariant apartmentId = payment.value(keys::kAppartementId);
  // With no apartment and neither month nor year set, the subtitle reads " • N/A/N/A".
  const QString subtitle =
      (apartmentId.isNull() ? QString() : _getApartmentInfo(apartmentId)) + QStringLiteral(" • ") +
      RecordText::orFallback(payment, keys::kMois, QStringLiteral("N/A")) + '/' +
      RecordText::orFallback(payment, keys::kAnnee, QStringLiteral("N/A"));
  // The sheet's actions run after it closes; the QPointer makes them do nothing if the screen has
  // been destroyed by then.
  const QPointer<DesktopPaiementsScreen> self(this);
  // Wraps a member coroutine into a callback with no arguments; the task it starts is not awaited.
  const auto later = [self, payment](QCoro::Task<> (DesktopPaiementsScreen::*step)(QVariantMap)) {
    return [self, payment, step] {
      if (self) (void)(self.data()->*step)(payment);
    };
  };
  // Two groups: PDF generation alone, then Modify and Delete together.
  ui::OptionsSheet::open(
      this, title, subtitle,
      {{{QStringLiteral("Générer PDF"), ui::MaterialIcons::pictureAsPdf,
         RecordScreenLook::sheetGreen(), later(&DesktopPaiementsScreen::_generatePDFForPayment)}},
       {{QStringLiteral("Modifier"), ui::MaterialIcons::edit, AppPalette::primaryBlue(),
         later(&DesktopPaiementsScreen::_showModifyPaymentDialog)},
        {QStringLiteral("Supprimer"), ui::MaterialIcons::deleteOutline,
         RecordScreenLook::sheetRed(), later(&DesktopPaiementsScreen::_confirmDeletePayment)}}},
      RecordScreenLook::sheetOptions());
}

QCoro::Task<> DesktopPaiementsScreen::_showModifyPaymentDialog(QVariantMap payment) {
  const ui::StillShown shown(this);
  const std::optional<PaymentEdit> edit = co_await ModifyPaymentDialog::ask(this, payment);
  // A cancelled dialog or a screen no longer shown writes nothing.
  if (!shown || !edit) co_return;
  const platform::Clock& clock = *services().clock;
  // The modified record takes the current local year and the current time from the clock service.
  co_await _updatePayment(
      platform::textForm(payment.value(keys::kId)),
      PaymentRecord::asModified(*edit, clock.localDateTime().date().year(), clock.now()));
}

QCoro::Task<> DesktopPaiementsScreen::_updatePayment(QString paymentId, QVariantMap values) {
  const ui::StillShown shown(this);
  const Outcomes outcomes = Outcomes::of(this);
  try {
    const QFuture<void> updated = collection(collections::kPayments).doc(paymentId).update(values);
    co_await updated;
  } catch (const std::exception& error) {
    ConsoleLine::printError(QStringLiteral("Error updating payment: "), error);
    if (shown) outcomes.failure(QStringLiteral("Erreur lors de la modification: "), error);
    co_return;
  }
  if (!shown) co_return;
  outcomes.success(QStringLiteral("Paiement modifié avec succès"));
  (void)_loadPayments();
}

QCoro::Task<> DesktopPaiementsScreen::_confirmDeletePayment(QVariantMap payment) {
  const ui::StillShown shown(this);
  ui::ConfirmationRequest request = RecordScreenLook::deleteConfirmation(
      QStringLiteral("Êtes-vous sûr de vouloir supprimer ce paiement de ") +
      platform::textForm(payment.value(keys::kMontant)) +
      QStringLiteral(" DH?\n\nCette action ne peut pas être annulée."));
  const ui::Confirmation answer = co_await ui::AlertDialog::confirm(this, std::move(request));
  if (!shown || answer != ui::Confirmation::Yes) co_return;
  co_await _deletePayment(platform::textForm(payment.value(keys::kId)));
}

QCoro::Task<> DesktopPaiementsScreen::_deletePayment(QString paymentId) {
  const ui::StillShown shown(this);
  const Outcomes outcomes = Outcomes::of(this);
  // The user id is copied before the first await, so the receipt query does not read a member
  // after the coroutine resumes.
  const QString userId = _userId;
  try {
    // The payment goes first; then each receipt matching both its payment id and this user is
    // removed, one after another. If one removal fails, the payment and any receipts already
    // removed stay gone, the rest are skipped and the failure is reported.
    const QFuture<void> removed = collection(collections::kPayments).doc(paymentId).remove();
    co_await removed;
    const QFuture<platform::QuerySnapshot> query = collection(collections::kReceipts)
                                                       .get(collection(collections::kReceipts)
                                                                .query()
                                                                .where(keys::kPaymentId, paymentId)
                                                                .where(keys::kUserId, userId));
    const platform::QuerySnapshot receipts = co_await query;
    for (const platform::DocumentSnapshot& receipt : receipts.documents) {
      const QFuture<void> receiptRemoved =
          collection(collections::kReceipts).doc(receipt.id).remove();
      co_await receiptRemoved;
    }
  } catch (const std::exception& error) {
    ConsoleLine::printError(QStringLiteral("Error deleting payment: "), error);
    if (shown) outcomes.failure(QStringLiteral("Erreur lors de la suppression: "), error);
    co_return;
  }
  if (!shown) co_return;
  // Reached even when no receipt matched, so the message names the receipt either way.
  outcomes.success(QStringLiteral("Paiement et reçu associé supprimés avec succès"));
  (void)_loadPayments();
}

QCoro::Task<> DesktopPaiementsScreen::_generatePDFForPayment(QVariantMap payment) {
  const ui::StillShown shown(this);
  const Outcomes outcomes = Outcomes::of(this);
  // The progress indicator covers the settings read and the PDF generation, and is closed on both
  // paths before any message appears.
  ui::ProgressScope progress(this);
  // A payment whose apartment is unknown still gets a receipt, built from the lookup's
  // placeholder.
  const QVariantMap apartment = _apartmentLookup.orPlaceholder(payment.value(keys::kAppartementId));
  const QVariantMap receiptData = PaymentList::receiptData(payment);
  QString path;
  try {
    // The syndic's settings are read first because the generator needs them alongside the
    // apartment and receipt data.
    const SyndicSettings::Read details =
        co_await SyndicSettings::read(services().database, _userId);
    path = co_await PDFReceiptGenerator::generateReceipt(apartment, receiptData, details.settings);
  } catch (const std::exception& error) {
    ConsoleLine::printError(QStringLiteral("Error generating PDF: "), error);
    progress.close();
    if (shown) outcomes.failure(QStringLiteral("Erreur lors de la génération du PDF: "), error);
    co_return;
  }
  progress.close();
  if (!shown) co_return;
  // The path is copied into the open action, so the file can still be opened after this coroutine
  // has ended.
  outcomes.successWithOpen(QStringLiteral("Reçu PDF généré avec succès!"),
                           ui::MaterialIcons::pictureAsPdf,
                           [path] { (void)PDFReceiptGenerator::openReceipt(path); });
}

}  // namespace corvane::app
