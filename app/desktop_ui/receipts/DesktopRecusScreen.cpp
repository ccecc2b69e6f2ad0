#include "desktop_ui/receipts/DesktopRecusScreen.h"

#include <qcoro/qcorofuture.h>

#include <QVBoxLayout>

#include "desktop_ui/RecordListPanel.h"
#include "desktop_ui/RecordScreenLook.h"
#include "desktop_ui/cards/AnimatedReceiptCard.h"
#include "desktop_ui/receipts/ReceiptList.h"
#include "pdf_receipt_generator/PDFReceiptGenerator.h"
#include "records/ConsoleLine.h"
#include "records/ReceiptRecord.h"
#include "records/RecordNames.h"
#include "records/RecordText.h"
#include "records/SyndicSettings.h"
#include "records/UserRecords.h"
#include "services/AppServices.h"
#include "services/Outcomes.h"
#include "theme/AppPalette.h"
#include "ui/AlertDialog.h"
#include "ui/IconButton.h"
#include "ui/LazyRecordView.h"
#include "ui/MaterialIcons.h"
#include "ui/ProgressDialog.h"
#include "ui/ProgressScope.h"
#include "ui/SearchField.h"
#include "ui/SectionHeader.h"
#include "ui/StillShown.h"

namespace corvane::app {

namespace {

platform::CollectionReference collection(const QString& name) {
  return services().database->collection(name);
}

QString subtitleFor(qsizetype shown) {
  return QStringLiteral("Gestion des reçus de paiement (%1 reçus)").arg(shown);
}

QString numberOrNA(const QVariantMap& receipt) {
  return RecordText::orFallback(receipt, keys::kReceiptNumber, QStringLiteral("N/A"));
}

void setDetails(QList<QVariantMap>& records, const QString& id, const QVariantMap& details) {
  for (QVariantMap& record : records) {
    if (platform::textForm(record.value(keys::kId)) == id) record.insert(details);
  }
}

}  // namespace

DesktopRecusScreen::DesktopRecusScreen(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, 32, 32, 32);
  column->setSpacing(24);
  column->addWidget(buildHeader());
  _searchController =
      new ui::SearchField(QStringLiteral("Rechercher par numéro, montant, méthode, période..."),
                          RecordScreenLook::searchPanel(), this);
  column->addWidget(_searchController);
  column->addWidget(buildListPanel(), 1);
  showContent();

  _getCurrentUserId();
  connect(_searchController, &ui::SearchField::textChanged, this,
          &DesktopRecusScreen::_filterReceipts);
}

QWidget* DesktopRecusScreen::buildHeader() {
  _header = new ui::SectionHeader(QStringLiteral("Reçus"), subtitleFor(0),
                                  AppPalette::secondaryText(), this);
  RecordScreenLook::setBadge(_header, ui::MaterialIcons::receipt, AppPalette::cyanAccent());
  _header->addTrailing(RecordScreenLook::refreshButton(AppPalette::primaryBlue(), this,
                                                       [this] { (void)_loadReceipts(); }));
  return _header;
}

QWidget* DesktopRecusScreen::buildListPanel() {
  _panel = new RecordListPanel(
      {ui::MaterialIcons::receiptLong, 64, AppPalette::mutedText()},
      QStringLiteral("Aucun reçu trouvé"),
      QStringLiteral("Les reçus apparaîtront ici après création de paiements."),
      AnimatedReceiptCard::kHeight,
      [this](const QVariantMap& receipt) { return makeCard(receipt); }, this);
  return _panel;
}

ui::LazyRecordView* DesktopRecusScreen::list() const { return _panel->list(); }

void DesktopRecusScreen::showContent() {
  _header->setSubtitle(subtitleFor(_filteredReceipts.size()));
  _isLoading ? _panel->showLoading() : _panel->showRecords(_filteredReceipts);
}

void DesktopRecusScreen::_getCurrentUserId() {
  const std::optional<platform::AuthUser> user = services().auth->currentUser();
  if (!user) return;
  _userId = user->uid;
  (void)_loadReceipts();
  (void)_loadApartments();
}

QCoro::Task<> DesktopRecusScreen::_loadReceipts() {
  if (_userId.isEmpty()) co_return;
  _isLoading = true;
  showContent();
  const ui::StillShown shown(this);
  QList<QVariantMap> loaded =
      co_await UserRecords::loadOrEmpty(services().database, collections::kReceipts, _userId,
                                        QStringLiteral("Error loading receipts: "));
  ReceiptList::sortNewestFirst(loaded, services().clock->localDateTime());
  if (!shown) co_return;
  _receipts = std::move(loaded);
  // The search text is not applied again: after a load the whole list shows.
  _filteredReceipts = _receipts;
  _isLoading = false;
  showContent();
}

QCoro::Task<> DesktopRecusScreen::_loadApartments() {
  if (_userId.isEmpty()) co_return;
  const ui::StillShown shown(this);
  QList<QVariantMap> loaded =
      co_await UserRecords::loadOrEmpty(services().database, collections::kApartments, _userId,
                                        QStringLiteral("Error loading apartments: "));
  if (!shown) co_return;
  _apartments = std::move(loaded);
  _apartmentLookup = ApartmentLookup(_apartments);
  // The cards of receipts without a stored apartment line show the owner now known.
  for (QWidget* card : _panel->list()->builtCards()) {
    const QVariantMap& receipt = static_cast<AnimatedReceiptCard*>(card)->receipt();
    if (!RecordText::has(receipt, keys::kAppartementInfo)) {
      _panel->list()->rebuildCard(platform::textForm(receipt.value(keys::kId)));
    }
  }
}

void DesktopRecusScreen::_filterReceipts() {
  _filteredReceipts = ReceiptList::search(_receipts, _searchController->text());
  showContent();
}

QString DesktopRecusScreen::_getApartmentInfo(const QVariant& apartmentId) const {
  return ReceiptList::ownerOf(_apartmentLookup, apartmentId);
}

QWidget* DesktopRecusScreen::makeCard(const QVariantMap& receipt) {
  ReceiptCardContent content;
  content.apartmentInfo = ReceiptList::apartmentLine(receipt, _apartmentLookup);
  content.dateText = ReceiptList::dateText(receipt, services().clock->localDateTime());
  const QPointer<DesktopRecusScreen> self(this);
  const QString id = platform::textForm(receipt.value(keys::kId));
  // The record as the screen holds it when the button is pressed: a regeneration may have
  // refreshed its details since the card was made.
  const auto current = [self, id, receipt] {
    for (const QVariantMap& record : self->_receipts) {
      if (platform::textForm(record.value(keys::kId)) == id) return record;
    }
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
  const QString number = numberOrNA(receipt);
  ui::ConfirmationRequest request = RecordScreenLook::deleteConfirmation(
      QStringLiteral("Êtes-vous sûr de vouloir supprimer le reçu N° ") + number +
      QStringLiteral(" ?"));
  const ui::Confirmation answer = co_await ui::AlertDialog::confirm(this, std::move(request));
  if (!shown || answer != ui::Confirmation::Yes) co_return;
  ui::ProgressScope progress(this);
  try {
    const QFuture<void> removed = collection(collections::kReceipts)
                                      .doc(platform::textForm(receipt.value(keys::kId)))
                                      .remove();
    co_await removed;
  } catch (const std::exception& error) {
    progress.close();
    if (shown) outcomes.failure(QStringLiteral("Erreur lors de la suppression: "), error);
    co_return;
  }
  progress.close();
  if (!shown) co_return;
  outcomes.success(QStringLiteral("Reçu N° ") + number + QStringLiteral(" supprimé avec succès!"));
  (void)_loadReceipts();
}

QCoro::Task<> DesktopRecusScreen::_regeneratePDF(QVariantMap receipt) {
  const ui::StillShown shown(this);
  const Outcomes outcomes = Outcomes::of(this);
  ui::ProgressScope progress(this);
  const QVariantMap apartment = _apartmentLookup.orPlaceholder(receipt.value(keys::kAppartementId));
  const QString id = platform::textForm(receipt.value(keys::kId));
  QString path;
  try {
    const SyndicSettings::Read details =
        co_await SyndicSettings::read(services().database, _userId);
    // Defaults that stand in for a failed read are no details to copy: the receipt keeps its own.
    if (!details.failure && ReceiptList::syndicDetailsDiffer(receipt, details.settings)) {
      const QVariantMap refreshed = ReceiptRecord::refreshed(details.settings);
      const QFuture<void> updated = collection(collections::kReceipts).doc(id).update(refreshed);
      co_await updated;
      receipt.insert(refreshed);
      if (shown) storeDetailsInPlace(id, refreshed);
    }
    const QVariantMap data = ReceiptList::regenerationData(receipt, services().clock->now());
    path = co_await PDFReceiptGenerator::generateReceipt(apartment, data);
  } catch (const std::exception& error) {
    ConsoleLine::printError(QStringLiteral("Error regenerating PDF: "), error);
    progress.close();
    if (shown) outcomes.failure(QStringLiteral("Erreur lors de la régénération du PDF: "), error);
    co_return;
  }
  progress.close();
  if (!shown) co_return;
  outcomes.successWithOpen(QStringLiteral("Reçu PDF régénéré avec succès!"),
                           ui::MaterialIcons::pictureAsPdf,
                           [path] { (void)PDFReceiptGenerator::openReceipt(path); });
}

void DesktopRecusScreen::storeDetailsInPlace(const QString& id, const QVariantMap& details) {
  setDetails(_receipts, id, details);
  setDetails(_filteredReceipts, id, details);
}

}  // namespace corvane::app
