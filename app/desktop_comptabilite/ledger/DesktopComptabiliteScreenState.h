#pragma once
// The accounting ledger of the signed-in user: for every year and month, an amount and a
// description per income category ("REPORT") and per charge category ("CHARGES"), and the
// month's closing balance, which the first income category, "Report", carries into the next
// month. It reads the user's whole document when made and writes it whole when the user has none
// yet; nothing is saved by hand.
//
// Every change emits changed() (the screen redraws) and then starts a save without waiting for
// earlier ones; the database applies them in order, so the last change wins. A save merges only
// what this ledger changed and has not seen stored yet (the entries typed, the month's balance,
// the lists changed), so that two desks on one document keep each other's amounts, and a change
// whose write failed goes again with the next save. Until the document has been read (or found
// missing), changes are refused and nothing is saved, so a slow or failed read can never be
// followed by a write over a document nobody has seen.
//
// The two default lists belong to the class: made from the built-in lists at first use, shared
// by every instance and every user of the run, replaced by each successful load, shortened by
// deletions, never reset. UI thread only; work still running when the state is destroyed (a
// load, a save) finishes without touching it.

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "desktop_comptabilite/ledger/AccountingRecord.h"
#include "desktop_comptabilite/ledger/LedgerServices.h"
#include "desktop_comptabilite/ledger/UnsavedLedgerChanges.h"

namespace corvane::app {

class DesktopComptabiliteScreenState : public QObject {
  Q_OBJECT

 public:
  enum class LoadState { Loading, Ready, Failed };

  static inline const QString kReport = QStringLiteral("Report");
  static inline const QString kChargesType = QStringLiteral("CHARGES");
  static inline const QString kReportType = QStringLiteral("REPORT");
  // The category token of a month's balance key.
  static inline const QString kBalanceToken = QStringLiteral("SOLDE_PRECEDENT");

  // Takes today's year and month from the clock and starts reading the user's document.
  explicit DesktopComptabiliteScreenState(LedgerServices services, QObject* parent = nullptr);

  // The run's default lists (charges, income).
  static QStringList& chargesCategories();
  static QStringList& defaultReportCategories();
  static QStringList builtInChargesCategories();
  static QStringList builtInReportCategories();

  LoadState loadState() const { return _loadState; }
  // The last save failed: some changes may not be stored (until a later save lands).
  bool saveFailing() const { return _saveFailing; }
  int selectedYear() const { return _selectedYear; }
  const QString& selectedMonth() const { return _selectedMonth; }
  const QString& selectedType() const { return _selectedType; }
  const QStringList& customReportCategories() const { return _customReportCategories; }
  const QStringList& customChargesCategories() const { return _customChargesCategories; }
  const QVariantMap& montantMap() const { return _montantMap; }
  const QVariantMap& descriptionMap() const { return _descriptionMap; }

  // The ledger key of `category` in the selected month: year|month label|category as shown.
  QString _montantKey(const QString& category) const;
  // The balance key of a month: year|month label|SOLDE_PRECEDENT.
  static QString balanceKey(int year, const QString& monthLabel);
  // The category's amount in the selected month; for "Report", the previous month's balance.
  double _getMontant(const QString& category) const;
  double _getPreviousMonthSolde() const;
  // The amount and description texts of the selected month ("" when none).
  QString montantText(const QString& category) const;
  QString descriptionText(const QString& category) const;

  QStringList allReport() const;
  QStringList allCharges() const;
  double totalReport() const;
  double totalCharges() const;
  double soldeDuMois() const;

  // The changes a user makes; each redraws and saves (refused until the document is read).
  void setMontant(const QString& category, const QString& text);
  void clearMontant(const QString& category);
  void setDescription(const QString& category, const QString& text);
  // Adds the typed name to the selected type's custom list; false when refused (empty, already
  // there, or a name the ledger keeps for itself).
  bool _addCustomCategory(const QString& typed);
  void _deleteRubrique(const QString& category);
  void setSelectedType(const QString& type);
  // Another month (`isMonth`, value = label) or year (value = integer); reads and saves nothing.
  void _onMonthOrYearChanged(const QVariant& value, bool isMonth = false);

 signals:
  // The screen redraws.
  void changed();
  // The month or year shown changed: the cells of the old month go.
  void monthChanged();
  // saveFailing() changed.
  void saveStatusChanged();
  // A save failed after the ones before it had landed: said once until a save lands again.
  void saveFailed(const QString& errorText);

 private:
  QCoro::Task<> _loadFromFirebase();
  static QCoro::Task<> _initializeDefaultStructure(LedgerServices services, QString userId,
                                                   QPointer<DesktopComptabiliteScreenState> shown);
  QCoro::Task<> _saveToFirebase();
  static QCoro::Task<> writeRecord(LedgerServices services, QString userId, QVariantMap document,
                                   UnsavedLedgerChanges::Batch batch,
                                   QPointer<DesktopComptabiliteScreenState> shown);
  static void consoleLine(const LedgerServices& services, const QString& line);
  void applyLoaded(const AccountingRecord& record);
  void showEmptyStructure();
  void storeAmount(const QString& key, const QString& text);
  void listChanged(const QString& field, const QStringList& list);
  void _updateCurrentMonthSolde();
  void savedThrough(const UnsavedLedgerChanges::Batch& batch);
  void saveFailedWith(const QString& errorText);
  bool acceptsChanges() const { return _loadState == LoadState::Ready; }
  void changedThenSaved();

  LedgerServices _services;
  LoadState _loadState = LoadState::Loading;
  int _selectedYear = 0;
  QString _selectedMonth;
  QStringList _customReportCategories;
  QStringList _customChargesCategories;
  QString _selectedType = kChargesType;
  QVariantMap _montantMap;
  QVariantMap _descriptionMap;
  UnsavedLedgerChanges _unsaved;
  bool _saveFailing = false;
};

}  // namespace corvane::app
