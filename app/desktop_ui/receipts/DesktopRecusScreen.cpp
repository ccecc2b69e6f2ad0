/*
 * The receipts screen, built on RecordListScreen. The section description sets the header, the
 * empty state, the row height and the collection; the overrides supply the sort, the search texts
 * and one card per receipt. Cards call back into the screen through a guarded pointer and look up
 * the record the screen holds now by its id. Deletion and regeneration are coroutines that check
 * after each wait whether the screen is still shown, and they report through Outcomes. Deletion
 * reloads the whole list, while regeneration writes changed agent details to the stored receipt
 * and updates its record in place before building the PDF.
 */
#include "desktop_ui/receipts/DesktopRecusScreen.h"

#include <qcoro/qcorofuture.h>

#include "desktop_ui/RecordScreenLook.h"
#include "desktop_ui/cards/AnimatedReceiptCard.h"
#include "desktop_ui/receipts/ReceiptList.h"
#include "pdf_receipt_generator/PDFReceiptGenerator.h"
#include "records/ConsoleLine.h"
#include "records/ReceiptRecord.h"
#include "records/RecordNames.h"
#include "records/RecordText.h"
#include "records/SyndicSettings.h"
#include "services/AppServices.h"
#include "services/Outcomes.h"
#include "theme/AppPalette.h"
#include "ui/AlertDialog.h"
#include "ui/LazyRecordView.h"
#include "ui/MaterialIcons.h"
#include "ui/ProgressDialog.h"
#include "ui/ProgressScope.h"
#include "ui/StillShown.h"

namespace corvane::app {

namespace {

platform::CollectionReference collection(const QString& name) {
  return services().database->collection(name);
}

// Used both in the confirmation question and in the success message, so the two always name the
// same number.
QString numberOrNA(const QVariantMap& receipt) {
  return RecordText::orFallback(receipt, keys::kReceiptNumber, QStringLiteral("N/A"));
}

RecordListScreen::Section receiptsSection() {
  return {
      .title = QStringLiteral("Reçus"),
      .subtitle = QStringLiteral("Gestion des reçus de paiement (%1 reçus)"),
      .badgeGlyph = ui::MaterialIcons::receipt,
      .badgeColour = AppPalette::cyanAccent(),
      .refreshColour = AppPalette::primaryBlue(),
      .searchHint = QStringLiteral("Rechercher par numéro, montant, méthode, période..."),
      .emptyIcon = {ui::MaterialIcons::receiptLong, 64, AppPalette::mutedText()},
      .emptyTitle = QStringLiteral("Aucun reçu trouvé"),
      .emptyHint = QStringLiteral("Les reçus apparaîtront ici après création de paiements."),
      .rowHeight = AnimatedReceiptCard::kHeight,
      .collection = collections::kReceipts,
      .loadFailure = QStringLiteral("Error loading receipts: "),
  };
}

}  // namespace

DesktopRecusScreen::DesktopRecusScreen(QWidget* parent)
    : RecordListScreen(receiptsSection(), parent) {
  _getCurrentUserId();
}

void DesktopRecusScreen::sortLoaded(QList<QVariantMap>& receipts) const {
  // The clock is read once per sort, so every undated receipt counts as the same moment.
  ReceiptList::sortNewestFirst(receipts, services().clock->localDateTime());
}

RecordSearch::SearchedTexts DesktopRecusScreen::searchedTexts() const {
  // The search reads only the receipt itself; the apartment lookup plays no part in it.
  return &ReceiptList::searchedTexts;
}

void DesktopRecusScreen::apartmentsArrived() {
  // The cards of receipts without a stored apartment line show the owner now known.
  for (QWidget* card : list()->builtCards()) {
    // This cast relies on `makeCard` producing nothing but AnimatedReceiptCard.
    const QVariantMap& receipt = static_cast<AnimatedReceiptCard*>(card)->receipt();
    if (!RecordText::has(receipt, keys::kAppartementInfo)) {
      list()->rebuildCard(platform::textForm(receipt.value(keys::kId)));
    }
  }
}

QString DesktopRecusScreen::_getApartmentInfo(const QVariant& apartmentId) const {
  return ReceiptList::ownerOf(_apartmentLookup, apartmentId);
}

QWidget* DesktopRecusScreen::makeCard(const QVariantMap& receipt) {
  ReceiptCardContent content;
  content.apartmentInfo = ReceiptList::apartmentLine(receipt, _apartmentLookup);
  content.dateText = ReceiptList::dateText(receipt, services().clock->localDateTime());
  // Guarded pointer: the card's callbacks do nothing once the screen is destroyed.
  const QPointer<DesktopRecusScreen> self(this);
  const QString id = platform::textForm(receipt.value(keys::kId));
  // The record as the screen holds it when the button is pressed: a regeneration may have
  // refreshed its details since the card was made.
  const auto current = [self, id, receipt] {
    // Reads through `self` without a check, so it must only be called after `self` has been
    // tested, as both callbacks do.
    for (const QVariantMap& record : self->records()) {
      if (platform::textForm(record.value(keys::kId)) == id) return record;
    }
    // The card's own copy is used when the id is no longer among the held records.
    return receipt;
  };
  content.onGeneratePdf = [self, current] {
    if (self) (void)self->_regeneratePDF(current());
  };
  content.onDelete = [self, current] {
    if (self) (void)self->_deleteReceipt(current());
  };
  return new AnimatedReceiptCard(receipt, std::move(content));
}

QCoro::Task<> DesktopRecusScreen::_deleteReceipt(QVariantMap receipt) {
  const ui::StillShown shown(this);
  const Outcomes outcomes = Outcomes::of(this);
  // Worked out before any wait, so the messages use the number from when the deletion began.
  const QString number = numberOrNA(receipt);
  ui::ConfirmationRequest request = RecordScreenLook::deleteConfirmation(
      QStringLiteral("Êtes-vous sûr de vouloir supprimer le reçu N° ") + number +
      QStringLiteral(" ?"));
  const ui::Confirmation answer = co_await ui::AlertDialog::confirm(this, std::move(request));
  // Stops when the user answered anything other than Yes, or when the screen went away meanwhile.
  if (!shown || answer != ui::Confirmation::Yes) co_return;
  ui::ProgressScope progress(this);
  try {
    const QFuture<void> removed = collection(collections::kReceipts)
                                      .doc(platform::textForm(receipt.value(keys::kId)))
                                      .remove();
    co_await removed;
  } catch (const std::exception& error) {
    // The progress dialog is closed before the failure message appears.
    progress.close();
    if (shown) outcomes.failure(QStringLiteral("Erreur lors de la suppression: "), error);
    co_return;
  }
  progress.close();
  if (!shown) co_return;
  // Reloads only after a successful removal; a failure leaves the list as it was.
  outcomes.success(QStringLiteral("Reçu N° ") + number + QStringLiteral(" supprimé avec succès!"));
  (void)_loadReceipts();
}

QCoro::Task<> DesktopRecusScreen::_regeneratePDF(QVariantMap receipt) {
  const ui::StillShown shown(this);
  const Outcomes outcomes = Outcomes::of(this);
  ui::ProgressScope progress(this);
  // Worked out before any wait; `orPlaceholder` stands in when the apartment is not among those
  // loaded.
  const QVariantMap apartment = _apartmentLookup.orPlaceholder(receipt.value(keys::kAppartementId));
  const QString id = platform::textForm(receipt.value(keys::kId));
  QString path;
  try {
    const SyndicSettings::Read details =
        co_await SyndicSettings::read(services().database, _userId);
    // Defaults that stand in for a failed read are no details to copy: the receipt keeps its own.
    if (!details.failure && ReceiptList::syndicDetailsDiffer(receipt, details.settings)) {
      const QVariantMap refreshed = ReceiptRecord::refreshed(details.settings);
      // The stored record is written first. The local copy and the held record change only after
      // that write succeeds; a failed write goes to the catch with both unchanged.
      const QFuture<void> updated = collection(collections::kReceipts).doc(id).update(refreshed);
      co_await updated;
      receipt.insert(refreshed);
      if (shown) updateInPlace(id, refreshed);
    }
    // `now` is passed so that a receipt with no number still gets one on its PDF.
    const QVariantMap data = ReceiptList::regenerationData(receipt, services().clock->now());
    path = co_await PDFReceiptGenerator::generateReceipt(apartment, data);
  } catch (const std::exception& error) {
    // The console line is printed even when the screen has gone; the failure message needs the
    // screen.
    ConsoleLine::printError(QStringLiteral("Error regenerating PDF: "), error);
    progress.close();
    if (shown) outcomes.failure(QStringLiteral("Erreur lors de la régénération du PDF: "), error);
    co_return;
  }
  progress.close();
  if (!shown) co_return;
  // `path` is captured by value, so "open" still works after this coroutine has ended.
  outcomes.successWithOpen(QStringLiteral("Reçu PDF régénéré avec succès!"),
                           ui::MaterialIcons::pictureAsPdf,
                           [path] { (void)PDFReceiptGenerator::openReceipt(path); });
}

}  // namespace corvane::app
