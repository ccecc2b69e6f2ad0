/*
 * Holds the ledger of the selected year and month: amount and description maps keyed by
 * "year|month|category", plus the custom category lists and process-wide default lists. Each
 * setter returns early when acceptsChanges() is false. Otherwise it updates the maps, records only
 * the touched entry or list in _unsaved, recomputes this month's balance where amounts move, emits
 * changed and starts a merge save without waiting for it. The constructor starts a load that
 * either applies the stored document or writes a first one. Saves report through savedThrough and
 * saveFailedWith, which drive the saveStatusChanged and saveFailed signals.
 */
#include "desktop_comptabilite/ledger/DesktopComptabiliteScreenState.h"

#include <qcoro/qcorofuture.h>
#include <QDate>

#include <exception>

#include "desktop_comptabilite/ledger/LedgerNumbers.h"
#include "desktop_comptabilite/ledger/MonthLabels.h"
#include "records/ConsoleLine.h"
#include "records/ErrorText.h"

namespace corvane::app {

namespace {

platform::DocumentReference ledgerDocument(platform::DocumentDatabase& database,
                                           const QString& userId) {
  return database.collection(AccountingRecord::kCollection).doc(userId);
}

}  // namespace

DesktopComptabiliteScreenState::DesktopComptabiliteScreenState(LedgerServices services,
                                                               QObject* parent)
    : QObject(parent), _services(std::move(services)) {
  // The starting month is today's date from the injected clock.
  const QDate today = _services.clock->localDateTime().date();
  _selectedYear = today.year();
  _selectedMonth = monthLabel(today.month());
  // Not waited for: the screen shows at once and redraws when the document is in.
  (void)_loadFromFirebase();
}

QStringList DesktopComptabiliteScreenState::builtInChargesCategories() {
  return {QStringLiteral("Personnel"),
          QStringLiteral("Salaire Concierge"),
          QStringLiteral("Femme de ménage"),
          QStringLiteral("Primes exceptionnelles"),
          QStringLiteral("Eau et Électricité"),
          QStringLiteral("Entretien de l'Ascenseur"),
          QStringLiteral("Nettoyage"),
          QStringLiteral("Prod d'entretien"),
          QStringLiteral("Maintenance et Réparation"),
          QStringLiteral("Frais Technicien (Electricien, Plombier...)"),
          QStringLiteral("Réparations diverses"),
          QStringLiteral("Fournitures électriques (Lampes...)"),
          QStringLiteral("Travaux exceptionnels"),
          QStringLiteral("Frais Administratifs"),
          QStringLiteral("Impression (Cartouches, A4, A3, ...)"),
          QStringLiteral("Frais de compte bancaire"),
          QStringLiteral("Frais juridiques"),
          QStringLiteral("Assurances"),
          QStringLiteral("Divers")};
}

QStringList DesktopComptabiliteScreenState::builtInReportCategories() {
  return {kReport, QStringLiteral("Contributions des propriétaires")};
}

QStringList& DesktopComptabiliteScreenState::chargesCategories() {
  // A function-local static shared by every instance and built once. Loads and deletions change it
  // for the rest of the run.
  static QStringList list = builtInChargesCategories();
  return list;
}

QStringList& DesktopComptabiliteScreenState::defaultReportCategories() {
  static QStringList list = builtInReportCategories();
  return list;
}

QString DesktopComptabiliteScreenState::_montantKey(const QString& category) const {
  // Gives "<year>|<month label>|<category>". An empty category gives the month prefix that
  // LedgerTable uses in its signature.
  return QString::number(_selectedYear) + u'|' + _selectedMonth + u'|' + category;
}

QString DesktopComptabiliteScreenState::balanceKey(int year, const QString& monthLabel) {
  // The balance token takes the category's place, which is why a category may not use that name.
  return QString::number(year) + u'|' + monthLabel + u'|' + kBalanceToken;
}

double DesktopComptabiliteScreenState::_getMontant(const QString& category) const {
  // Report is never typed: its amount is the balance stored for the previous month.
  if (category == kReport) return _getPreviousMonthSolde();
  return LedgerNumbers::parseAmount(montantText(category));
}

double DesktopComptabiliteScreenState::_getPreviousMonthSolde() const {
  const int month = monthNumber(_selectedMonth);
  // For January the previous month is December of the year before.
  const QString key = month == 1 ? balanceKey(_selectedYear - 1, monthLabel(12))
                                 : balanceKey(_selectedYear, monthLabel(month - 1));
  return LedgerNumbers::parseAmount(_montantMap.value(key).toString());
}

QString DesktopComptabiliteScreenState::montantText(const QString& category) const {
  return _montantMap.value(_montantKey(category)).toString();
}

QString DesktopComptabiliteScreenState::descriptionText(const QString& category) const {
  return _descriptionMap.value(_montantKey(category)).toString();
}

QStringList DesktopComptabiliteScreenState::allReport() const {
  return defaultReportCategories() + _customReportCategories;
}

QStringList DesktopComptabiliteScreenState::allCharges() const {
  return chargesCategories() + _customChargesCategories;
}

double DesktopComptabiliteScreenState::totalReport() const {
  double total = 0;
  // The sum includes Report, so the carried balance adds into the month's income.
  for (const QString& category : allReport()) total += _getMontant(category);
  return total;
}

double DesktopComptabiliteScreenState::totalCharges() const {
  double total = 0;
  for (const QString& category : allCharges()) total += _getMontant(category);
  return total;
}

double DesktopComptabiliteScreenState::soldeDuMois() const {
  return totalReport() - totalCharges();
}

void DesktopComptabiliteScreenState::storeAmount(const QString& key, const QString& text) {
  _montantMap.insert(key, text);
  // Records just this entry, so the next save merges only it.
  _unsaved.setEntry(AccountingRecord::kMontantMap, key, text);
}

void DesktopComptabiliteScreenState::listChanged(const QString& field, const QStringList& list) {
  // A list is replaced whole in the next save.
  _unsaved.setField(field, AccountingRecord::storedList(list));
}

void DesktopComptabiliteScreenState::_updateCurrentMonthSolde() {
  // Stored as text under this month's balance key, where the next month's Report reads it. It is
  // recomputed after every amount change and every deletion.
  storeAmount(balanceKey(_selectedYear, _selectedMonth), LedgerNumbers::balanceText(soldeDuMois()));
}

void DesktopComptabiliteScreenState::changedThenSaved() {
  // The screen redraws before the save starts; the save itself is not awaited.
  emit changed();
  (void)_saveToFirebase();
}

void DesktopComptabiliteScreenState::setMontant(const QString& category, const QString& text) {
  if (!acceptsChanges()) return;
  storeAmount(_montantKey(category), text);
  _updateCurrentMonthSolde();
  changedThenSaved();
}

void DesktopComptabiliteScreenState::clearMontant(const QString& category) {
  if (!acceptsChanges()) return;
  // Stores an empty text instead of removing the key, so the merge overwrites the stored amount as
  // well.
  storeAmount(_montantKey(category), QString());
  _updateCurrentMonthSolde();
  changedThenSaved();
}

void DesktopComptabiliteScreenState::setDescription(const QString& category, const QString& text) {
  if (!acceptsChanges()) return;
  const QString key = _montantKey(category);
  // A description does not move the balance, so no recomputation follows.
  _descriptionMap.insert(key, text);
  _unsaved.setEntry(AccountingRecord::kDescriptionMap, key, text);
  changedThenSaved();
}

bool DesktopComptabiliteScreenState::_addCustomCategory(const QString& typed) {
  if (!acceptsChanges()) return false;
  const QString name = typed.trimmed();
  // "Report" carries the previous balance in place of a typed amount, and the balance token
  // would make the category's key a month's balance key: neither can be a category of the user.
  if (name.isEmpty() || name == kReport || name == kBalanceToken) return false;
  if (_selectedType == kChargesType) {
    // Charges names are checked against the built-in charges list too, while income names are
    // checked only against the custom list. A duplicate returns false and nothing is saved.
    if (_customChargesCategories.contains(name) || chargesCategories().contains(name)) return false;
    _customChargesCategories.append(name);
    listChanged(AccountingRecord::kCustomCharges, _customChargesCategories);
  } else {
    if (_customReportCategories.contains(name)) return false;
    _customReportCategories.append(name);
    listChanged(AccountingRecord::kCustomReport, _customReportCategories);
  }
  changedThenSaved();
  return true;
}

void DesktopComptabiliteScreenState::_deleteRubrique(const QString& category) {
  if (!acceptsChanges()) return;
  // Removal is tried on every list, so a name present in several lists leaves each of them.
  // Default lists are saved under their own fields.
  if (_customChargesCategories.removeOne(category))
    listChanged(AccountingRecord::kCustomCharges, _customChargesCategories);
  if (_customReportCategories.removeOne(category))
    listChanged(AccountingRecord::kCustomReport, _customReportCategories);
  if (chargesCategories().removeOne(category))
    listChanged(AccountingRecord::kDefaultCharges, chargesCategories());
  // Without its "Report" row the ledger would lose the carried balance for good.
  if (category != kReport && defaultReportCategories().removeOne(category))
    listChanged(AccountingRecord::kDefaultReport, defaultReportCategories());
  // The merge keeps the removed entries stored, as every save has always left them.
  const QString key = _montantKey(category);
  // Only the shown month's entries go; other months keep theirs.
  _montantMap.remove(key);
  _descriptionMap.remove(key);
  _updateCurrentMonthSolde();
  changedThenSaved();
}

void DesktopComptabiliteScreenState::setSelectedType(const QString& type) {
  // Nothing is saved: the type only chooses which list _addCustomCategory adds to.
  _selectedType = type;
  emit changed();
}

void DesktopComptabiliteScreenState::_onMonthOrYearChanged(const QVariant& value, bool isMonth) {
  if (isMonth) {
    _selectedMonth = value.toString();
  } else {
    _selectedYear = value.toInt();
  }
  // No reload is needed, because every month already sits in the loaded maps.
  emit monthChanged();
  emit changed();
}

void DesktopComptabiliteScreenState::applyLoaded(const AccountingRecord& record) {
  _montantMap = record.montantMap;
  _descriptionMap = record.descriptionMap;
  _customReportCategories = record.customReportCategories;
  _customChargesCategories = record.customChargesCategories;
  // The run's default lists are replaced only when the stored document carries them.
  if (record.defaultChargesCategories) chargesCategories() = *record.defaultChargesCategories;
  if (record.defaultReportCategories) defaultReportCategories() = *record.defaultReportCategories;
}

void DesktopComptabiliteScreenState::showEmptyStructure() {
  _customReportCategories.clear();
  _customChargesCategories.clear();
  _montantMap.clear();
  _descriptionMap.clear();
}

QCoro::Task<> DesktopComptabiliteScreenState::_loadFromFirebase() {
  const auto user = _services.auth->currentUser();
  // Without a user the load fails without emitting changed.
  if (!user) {
    _loadState = LoadState::Failed;
    co_return;
  }
  // The QPointer tells whether the state still exists after the await, and the copied services let
  // the coroutine keep running without it.
  const QPointer<DesktopComptabiliteScreenState> shown(this);
  const LedgerServices services = _services;
  try {
    const platform::DocumentSnapshot stored =
        co_await ledgerDocument(*services.database, user->uid).get();
    if (!stored.exists) {
      co_await _initializeDefaultStructure(services, user->uid, shown);
      co_return;
    }
    // A field of the wrong kind throws here and lands in the catch below, which empties the ledger
    // and marks the load Failed.
    const AccountingRecord record = AccountingRecord::fromDocument(stored.data);
    if (shown) {
      applyLoaded(record);
      _loadState = LoadState::Ready;
      emit changed();
    }
    consoleLine(services,
                QStringLiteral("DEBUG: Loaded complete accounting structure from Firebase"));
  } catch (const std::exception& error) {
    consoleLine(services,
                QStringLiteral("DEBUG: Error loading from Firebase: ") + errorText(error));
    if (shown) {
      // On failure the maps and custom lists are emptied instead of showing partial data.
      showEmptyStructure();
      _loadState = LoadState::Failed;
      emit changed();
    }
  }
}

QCoro::Task<> DesktopComptabiliteScreenState::_initializeDefaultStructure(
    LedgerServices services, QString userId, QPointer<DesktopComptabiliteScreenState> shown) {
  if (shown) {
    shown->showEmptyStructure();
    // The read found no document, so nothing can be overwritten: the first write below and any
    // change after it are applied in order.
    shown->_loadState = LoadState::Ready;
    emit shown->changed();
  }
  // The user's first document: empty, with the default lists as they stand in the run.
  AccountingRecord first;
  // The first document carries the default lists as they stand in this run.
  first.defaultReportCategories = defaultReportCategories();
  first.defaultChargesCategories = chargesCategories();
  // An empty batch goes with it, since the first write carries no queued edits.
  co_await writeRecord(services, userId, first.toDocument(userId), {}, shown);
  consoleLine(services, QStringLiteral("DEBUG: Initialized default accounting structure"));
}

QCoro::Task<> DesktopComptabiliteScreenState::_saveToFirebase() {
  if (!acceptsChanges()) co_return;
  const auto user = _services.auth->currentUser();
  if (!user) co_return;
  // Taken from the state now; the write does not need the state to outlive it.
  const UnsavedLedgerChanges::Batch batch = _unsaved.batch();
  co_await writeRecord(_services, user->uid,
                       AccountingRecord::changesDocument(batch.fields, user->uid), batch,
                       QPointer<DesktopComptabiliteScreenState>(this));
}

QCoro::Task<> DesktopComptabiliteScreenState::writeRecord(
    LedgerServices services, QString userId, QVariantMap document,
    UnsavedLedgerChanges::Batch batch, QPointer<DesktopComptabiliteScreenState> shown) {
  try {
    co_await ledgerDocument(*services.database, userId).set(document, platform::SetMode::Merge);
    consoleLine(services, QStringLiteral("DEBUG: Saved complete accounting structure to Firebase"));
    // Passing the batch back lets _unsaved know exactly which changes reached storage.
    if (shown) shown->savedThrough(batch);
  } catch (const std::exception& error) {
    const QString text = errorText(error);
    consoleLine(services, QStringLiteral("DEBUG: Error saving to Firebase: ") + text);
    // Reported only if the state still exists; the log line above is written either way.
    if (shown) shown->saveFailedWith(text);
  }
}

void DesktopComptabiliteScreenState::savedThrough(const UnsavedLedgerChanges::Batch& batch) {
  _unsaved.stored(batch);
  // A success emits only on the change from failing to synced.
  if (!_saveFailing) return;
  _saveFailing = false;
  emit saveStatusChanged();
}

void DesktopComptabiliteScreenState::saveFailedWith(const QString& errorText) {
  // Repeated failures emit once, with the first error, until a save succeeds.
  if (_saveFailing) return;
  _saveFailing = true;
  emit saveStatusChanged();
  emit saveFailed(errorText);
}

void DesktopComptabiliteScreenState::consoleLine(const LedgerServices& services,
                                                 const QString& line) {
  // An injected console takes precedence; otherwise the line goes to ConsoleLine::print.
  if (services.console) {
    services.console(line);
    return;
  }
  ConsoleLine::print(line);
}

}  // namespace corvane::app
