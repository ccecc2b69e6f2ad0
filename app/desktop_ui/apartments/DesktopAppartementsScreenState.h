#pragma once
// Everything of the apartments screen: the user id, the loaded and the shown apartments, the
// loading flag, the search field's controller and the apartment form's eight controllers, and
// the operations of the screen, its options sheet, its delete cascade and its form.
//
// Loads are started without waiting for them; when several overlap, the one started last is
// the one applied, and the spinner stays until it has ended. Results of a load or a write are
// applied only while the screen is still shown. Every write runs under the progress dialog.
// GUI thread only.

#include <qcoro/qcorotask.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

#include "desktop_ui/RecordSearch.h"
#include "desktop_ui/apartments/PaymentForm.h"
#include "desktop_ui/cards/LastPaymentLabels.h"
#include "records/ApartmentRecord.h"
#include "ui/TextController.h"

class QStackedLayout;

namespace corvane::ui {
class EmptyState;
class LazyRecordView;
class ProgressCircle;
class SearchField;
}  // namespace corvane::ui

namespace corvane::app {

class DesktopAppartementsScreen;

class DesktopAppartementsScreenState : public QObject {
  Q_OBJECT

 public:
  explicit DesktopAppartementsScreenState(DesktopAppartementsScreen* screen);
  ~DesktopAppartementsScreenState() override;

  QString _userId;
  QList<QVariantMap> _appartements;
  QList<QVariantMap> _filteredAppartements;
  bool _isLoading = true;

  // Made with the state and gone with it, the search field's first, then the form's.
  ui::TextController _searchController;
  ui::TextController _numeroController;
  ui::TextController _etageController;
  ui::TextController _surfaceController;
  ui::TextController _proprietaireController;
  ui::TextController _telephoneController;
  ui::TextController _emailController;
  ui::TextController _chargesController;
  ui::TextController _notesController;
  // The payment entry sheet's controllers and operations.
  PaymentForm _paymentForm;

  void _getCurrentUserId();
  QCoro::Task<> _loadAppartements();
  void _filterAppartements();
  void _showApartmentOptions(QWidget* context, const QVariantMap& record);
  void _deleteApartment(const QVariantMap& record);
  QCoro::Task<> _confirmDeleteApartment(QVariantMap record);

  // The apartment form.
  void _addApartment();
  void _modifyApartment(const QVariantMap& record);
  QCoro::Task<> _saveApartment();
  QCoro::Task<> _updateApartment(QVariantMap record);
  void _clearForm();

  // The payment entry sheet of an apartment.
  void _addPayment(const QVariantMap& record);

  // The grid of cards, for the record of each shown card.
  ui::LazyRecordView* grid() const { return _grid; }

 private:
  void _buildScreen();
  QWidget* _buildHeader();
  QWidget* _buildSearchField();
  QWidget* _buildContent();
  QWidget* _buildCard(const QVariantMap& record);
  void _showContent();
  void _openForm(bool modify, const QVariantMap& record);
  // The form's write: an add, or the update of `modified`, with its messages and reload.
  QCoro::Task<> _writeForm(std::optional<QVariantMap> modified);
  ApartmentFields _formFields() const;
  void _setFormFields(const ApartmentFields& fields);

  DesktopAppartementsScreen* _screen;
  // The search over _appartements, prepared once per load.
  RecordSearch _searchIndex;
  // What the cards of this load learnt of their apartments' latest payments.
  std::shared_ptr<LastPaymentLabels> _lastPayments = std::make_shared<LastPaymentLabels>();
  // Counts the loads started, so that only the latest one is applied.
  int _loadsStarted = 0;
  QStackedLayout* _content = nullptr;
  ui::ProgressCircle* _spinner = nullptr;
  ui::LazyRecordView* _grid = nullptr;
  ui::EmptyState* _emptyState = nullptr;
  ui::SearchField* _search = nullptr;
};

}  // namespace corvane::app
