/*
 * Runs the apartments screen. It builds the header, the search field and a stacked area (spinner,
 * card grid, empty state) into the screen widget. It loads the signed-in user's apartments, sorts
 * them and indexes them for search. A tap on a card opens an options sheet for payments,
 * modification or deletion. One form with eight controllers serves both adding and modifying, and
 * each successful add, change or delete ends with a fresh load. After every wait, the coroutines
 * check that the screen still exists, and a counter of started loads lets only the newest load set
 * the lists and the spinner.
 */
#include "desktop_ui/apartments/DesktopAppartementsScreenState.h"

#include <qcoro/qcorofuture.h>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <exception>

#include "desktop_ui/apartments/ApartmentFormSheet.h"
#include "desktop_ui/apartments/ApartmentList.h"
#include "desktop_ui/apartments/DesktopAppartementsScreen.h"
#include "desktop_ui/apartments/MatchingDocuments.h"
#include "desktop_ui/apartments/ReceiptDeleteHelper.h"
#include "desktop_ui/cards/AnimatedApartmentCard.h"
#include "platform/Value.h"
#include "records/ConsoleLine.h"
#include "records/FieldLimits.h"
#include "records/LoadedRecords.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"
#include "services/Outcomes.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "theme/StatusColors.h"
#include "ui/AlertDialog.h"
#include "ui/Button.h"
#include "ui/EmptyState.h"
#include "ui/LazyRecordView.h"
#include "ui/MaterialIcons.h"
#include "ui/OptionsSheet.h"
#include "ui/ProgressCircle.h"
#include "ui/ProgressScope.h"
#include "ui/SearchField.h"
#include "ui/SectionHeader.h"
#include "ui/StillShown.h"
#include "ui/TextField.h"

namespace corvane::app {

namespace {

constexpr int kPadding = 32;
constexpr int kGridColumns = 3;
constexpr int kGridSpacing = 24;
constexpr qreal kCellAspect = 1.2;

const QColor kPaymentsGreen = QColor::fromRgba(0xFF43A047);
const QColor kModifyBlue = QColor::fromRgba(0xFF0066FF);
const QColor kDeleteRed = QColor::fromRgba(0xFFE53935);

// A stored value as the screen prints it: its text form, "N/A" when missing or null.
QString shownOrNa(const QVariantMap& record, const QString& key) {
  const QVariant value = record.value(key);
  // A missing key gives an invalid QVariant, while a stored null gives a valid but null one; both
  // print "N/A" instead of an empty text.
  if (!value.isValid() || value.isNull()) return QStringLiteral("N/A");
  return platform::textForm(value);
}

// Used by the header's Ajouter and Actualiser buttons and by the form's confirm button, so the
// sheet's button has the shape and colours of the action that opened it.
ui::ButtonStyle headerButton(const QColor& fill, const QColor& label) {
  ui::ButtonStyle look = ui::ButtonStyle::filled();
  look.background = fill;
  look.foreground = label;
  look.borderRadius = 12;
  look.minimumHeight = 44;
  return look;
}

}  // namespace

DesktopAppartementsScreenState::DesktopAppartementsScreenState(DesktopAppartementsScreen* screen)
    : _paymentForm(screen, _userId,
                   [this](const QString& apartmentId) {
                     // The new payment may be the latest: the card looks it up again.
                     _lastPayments->forget(apartmentId);
                     // Only this card is rebuilt; the grid's other cards and the lists stay as
                     // they are.
                     _grid->rebuildCard(apartmentId);
                   }),
      _screen(screen) {
  // The widgets must exist before _getCurrentUserId, because the load it starts calls
  // _showContent, which uses the stacked layout, the grid and the empty state.
  _buildScreen();
  _getCurrentUserId();
  connect(&_searchController, &ui::TextController::textChanged, this,
          &DesktopAppartementsScreenState::_filterAppartements);
}

DesktopAppartementsScreenState::~DesktopAppartementsScreenState() = default;

void DesktopAppartementsScreenState::_buildScreen() {
  auto* layout = new QVBoxLayout(_screen);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout->setSpacing(24);
  layout->addWidget(_buildHeader());
  layout->addWidget(_buildSearchField());
  layout->addWidget(_buildContent(), 1);
  _showContent();
}

QWidget* DesktopAppartementsScreenState::_buildHeader() {
  auto* header = new ui::SectionHeader(QStringLiteral("Gestion des Appartements"), QString(),
                                       AppPalette::secondaryText(), _screen);
  auto* add =
      new ui::Button(QStringLiteral("Ajouter"), headerButton(AppPalette::cyanAccent(), Qt::black));
  add->setIconGlyph(ui::MaterialIcons::add);
  connect(add, &ui::Button::clicked, this, &DesktopAppartementsScreenState::_addApartment);
  auto* refresh = new ui::Button(QStringLiteral("Actualiser"),
                                 headerButton(AppPalette::primaryBlue(), Qt::white));
  refresh->setIconGlyph(ui::MaterialIcons::refresh);
  // The returned task is dropped: the load carries on by itself and sets the page once its query
  // returns.
  connect(refresh, &ui::Button::clicked, this, [this] { (void)_loadAppartements(); });
  header->addTrailing(add);
  header->addTrailing(refresh);
  return header;
}

QWidget* DesktopAppartementsScreenState::_buildSearchField() {
  ui::BoxDecoration panel{AppColors::glassBg(), std::nullopt, AppColors::glassBorder(), 1, 12, {}};
  _search = new ui::SearchField(QStringLiteral("Rechercher par numéro, étage, propriétaire..."),
                                panel, _screen);
  _search->field()->setMaxLength(FieldLimits::kSearch);
  _searchController.attach(_search->field());
  return _search;
}

QWidget* DesktopAppartementsScreenState::_buildContent() {
  auto* area = new QWidget(_screen);
  // Pages are chosen by index: 0 is the spinner, 1 the grid and 2 the empty state, in the order
  // added below. _showContent relies on this order.
  _content = new QStackedLayout(area);
  auto* spinnerPage = new QWidget(area);
  auto* spinnerLayout = new QVBoxLayout(spinnerPage);
  _spinner = new ui::ProgressCircle(spinnerPage);
  _spinner->setColor(AppPalette::cyanAccent());
  spinnerLayout->addWidget(_spinner, 0, Qt::AlignCenter);
  _grid = new ui::LazyRecordView(area);
  _grid->setGrid(kGridColumns, kGridSpacing, kCellAspect);
  // Room for the grown cards and their shadows at the grid's edges.
  _grid->setPadding(QMargins(6, 6, 6, 18));
  // The grid asks this factory for each card it shows, so the grid builds cards from records, not
  // this method.
  _grid->setCardFactory([this](const QVariantMap& record) { return _buildCard(record); });
  _emptyState = new ui::EmptyState(
      ui::Icon{ui::MaterialIcons::apartment, 80, withOpacity(Qt::white, 0.3)}, area);
  _content->addWidget(spinnerPage);
  _content->addWidget(_grid);
  _content->addWidget(_emptyState);
  return area;
}

QWidget* DesktopAppartementsScreenState::_buildCard(const QVariantMap& record) {
  // Each card receives `_lastPayments`, which a load clears and the payment callback trims for one
  // apartment.
  auto* card = new AnimatedApartmentCard(record, _userId, {}, nullptr, _lastPayments);
  // The tap reads the apartment from the card when it fires, and the sheet opens over that card.
  card->setOnTap([this, card] { _showApartmentOptions(card, card->apartment()); });
  return card;
}

void DesktopAppartementsScreenState::_showContent() {
  // While loading, the spinner shows. With 12 apartments and a query matching 3, the grid shows
  // those 3. With 12 and none matching, "Aucun résultat" shows with the query. With none loaded,
  // the empty state asks the user to add a first apartment.
  if (_isLoading) {
    _content->setCurrentIndex(0);
  } else if (!_filteredAppartements.isEmpty()) {
    // Records reach the grid only when the grid is the page shown.
    _grid->setRecords(_filteredAppartements);
    _content->setCurrentIndex(1);
  } else {
    if (_appartements.isEmpty()) {
      _emptyState->setTexts(QStringLiteral("Aucun appartement trouvé"),
                            QStringLiteral("Ajoutez votre premier appartement pour commencer"));
    } else {
      _emptyState->setTexts(
          QStringLiteral("Aucun résultat pour \"") + _searchController.text() + QLatin1Char('"'),
          QStringLiteral("Essayez avec d'autres mots-clés"));
    }
    _content->setCurrentIndex(2);
  }
}

void DesktopAppartementsScreenState::_getCurrentUserId() {
  const std::optional<platform::AuthUser> user = services().auth->currentUser();
  // With nobody signed in, no load starts.
  if (!user) return;
  _userId = user->uid;
  (void)_loadAppartements();
}

QCoro::Task<> DesktopAppartementsScreenState::_loadAppartements() {
  // Each load takes a new number and compares it with `_loadsStarted` after its wait. After two
  // quick clicks on Actualiser, only the second load's result is kept, and only that load hides
  // the spinner.
  const int load = ++_loadsStarted;
  _isLoading = true;
  _showContent();
  // Taken before any wait, so the code can tell afterwards whether the screen still exists.
  const ui::StillShown shown(_screen);
  // With no user id, the query is skipped and the load ends at once, showing the lists held
  // before.
  if (!_userId.isEmpty()) {
    try {
      const platform::CollectionReference apartments =
          services().database->collection(collections::kApartments);
      // The query selects only the documents whose user id equals the signed-in user's.
      QCoro::Task<QList<QVariantMap>> pending = LoadedRecords::awaitQuery(
          apartments.get(apartments.query().where(keys::kUserId, _userId)));
      QList<QVariantMap> loaded = co_await pending;
      // After the wait, the screen may be gone, and this state, which the screen owns, with it; no
      // member may be read then.
      if (!shown) co_return;
      if (load == _loadsStarted) {
        ApartmentList::sort(loaded);
        _appartements = std::move(loaded);
        // Indexed after sorting, because `matching` pairs records with prepared texts by position.
        _searchIndex.index(_appartements, &ApartmentList::searchedTexts);
        // The values held by `_lastPayments` are dropped together with the old list.
        _lastPayments->clear();
        // The search text is not applied again: a load shows every apartment.
        _filteredAppartements = _appartements;
      }
    } catch (const std::exception& error) {
      // A failed read is only logged. The lists keep what they held, and the spinner still goes
      // away below.
      ConsoleLine::printError(QStringLiteral("Error loading appartements: "), error);
      if (!shown) co_return;
    }
  }
  // A load started later owns the spinner and the lists.
  if (load != _loadsStarted) co_return;
  _isLoading = false;
  _showContent();
}

void DesktopAppartementsScreenState::_filterAppartements() {
  // Filters the list as loaded; an empty query gives every apartment.
  _filteredAppartements = _searchIndex.matching(_appartements, _searchController.text());
  _showContent();
}

void DesktopAppartementsScreenState::_showApartmentOptions(QWidget* context,
                                                           const QVariantMap& record) {
  ui::BottomSheetOptions look;
  look.background = AppPalette::surface();
  look.topRadius = 20;
  // Two option groups: Paiements alone in the first, Modifier and Supprimer in the second. Each
  // action holds a copy of the record as it was when the sheet opened.
  ui::OptionsSheet::open(context, QStringLiteral("Appartement ") + shownOrNa(record, keys::kNumero),
                         QStringLiteral("Étage ") + shownOrNa(record, keys::kEtage),
                         {{{QStringLiteral("Paiements"), ui::MaterialIcons::payment, kPaymentsGreen,
                            [this, record] { _addPayment(record); }}},
                          {{QStringLiteral("Modifier"), ui::MaterialIcons::edit, kModifyBlue,
                            [this, record] { _modifyApartment(record); }},
                           {QStringLiteral("Supprimer"), ui::MaterialIcons::deleteIcon, kDeleteRed,
                            [this, record] { _deleteApartment(record); }}}},
                         look);
}

void DesktopAppartementsScreenState::_deleteApartment(const QVariantMap& record) {
  // The state pointer and a copy of the record are coroutine parameters, so they live in its frame
  // across the dialog's wait. Captures would not, since the lambda ends when this method returns.
  const auto ask = [](DesktopAppartementsScreenState* state, QVariantMap record) -> QCoro::Task<> {
    const ui::StillShown shown(state->_screen);
    ui::ButtonStyle cancel = ui::ButtonStyle::text();
    cancel.foreground = AppPalette::secondaryText();
    ui::ButtonStyle remove = ui::ButtonStyle::text();
    remove.foreground = StatusColors::red();
    const ui::ConfirmationRequest request{
        QStringLiteral("Confirmer la suppression"),
        QStringLiteral("Êtes-vous sûr de vouloir supprimer l'appartement ") +
            platform::textForm(record.value(keys::kNumero)) + QStringLiteral(" ?"),
        QStringLiteral("Annuler"),
        cancel,
        QStringLiteral("Supprimer"),
        remove,
        AppPalette::surface()};
    const ui::Confirmation answer = co_await ui::AlertDialog::confirm(state->_screen, request);
    // A screen that is gone, or any answer other than Yes, ends here with nothing deleted.
    if (!shown || answer != ui::Confirmation::Yes) co_return;
    co_await state->_confirmDeleteApartment(record);
  };
  (void)ask(this, record);
}

// Takes the record by value so that the coroutine keeps its own copy across the waits.
QCoro::Task<> DesktopAppartementsScreenState::_confirmDeleteApartment(QVariantMap record) {
  const ui::StillShown shown(_screen);
  const Outcomes outcomes = Outcomes::of(_screen);
  ui::ProgressScope progress(_screen);
  const QString apartmentId = record.value(keys::kId).toString();
  // Copied now so that every step of one delete uses the same user id.
  const QString userId = _userId;
  if (userId.isEmpty() || apartmentId.isEmpty()) co_return;
  const QString numero = platform::textForm(record.value(keys::kNumero));
  try {
    // Named rather than a temporary: g++ 12 destroys a temporary of a co_await expression twice.
    const QList<QPair<QString, QVariant>> ofApartment = {{keys::kAppartementId, apartmentId},
                                                         {keys::kUserId, userId}};
    // Payments go first, then receipts, then the apartment, each awaited. An exception at any step
    // jumps to the catch, and later steps do not run.
    co_await MatchingDocuments::deleteAll(collections::kPayments, ofApartment);
    co_await ReceiptDeleteHelper::deleteReceiptsByApartmentId(apartmentId, userId);
    const QFuture<void> removed =
        services().database->collection(collections::kApartments).doc(apartmentId).remove();
    co_await removed;
    // Closed on both the success and failure paths before any message shows.
    progress.close();
    if (!shown) co_return;
    outcomes.success(QStringLiteral("Appartement ") + numero +
                     QStringLiteral(", ses paiements et reçus supprimés avec succès!"));
    (void)_loadAppartements();
  } catch (const std::exception& error) {
    progress.close();
    // On failure, the message shows only if the screen is still there, and no reload starts.
    if (shown) outcomes.failure(QStringLiteral("Erreur lors de la suppression: "), error);
  }
}

// Adding opens the form with whatever the controllers hold; _clearForm empties them after each
// successful write.
void DesktopAppartementsScreenState::_addApartment() { _openForm(false, {}); }

void DesktopAppartementsScreenState::_modifyApartment(const QVariantMap& record) {
  // The controllers are filled from the record before the sheet opens, so the fields show its
  // current values.
  _setFormFields(ApartmentRecord::fieldsOf(record));
  _openForm(true, record);
}

void DesktopAppartementsScreenState::_openForm(bool modify, const QVariantMap& record) {
  FormSheetSpec spec;
  if (modify) {
    spec.title = QStringLiteral("Modifier l'appartement");
    spec.confirmLabel = QStringLiteral("Modifier");
    spec.confirmStyle = headerButton(kModifyBlue, Qt::white);
    // The record captured here only supplies the id to update; the values are read from the
    // controllers when confirm is pressed.
    spec.onConfirm = [this, record] { (void)_updateApartment(record); };
  } else {
    spec.title = QStringLiteral("Ajouter un appartement");
    spec.confirmLabel = QStringLiteral("Ajouter");
    spec.confirmStyle = headerButton(AppPalette::cyanAccent(), Qt::black);
    spec.onConfirm = [this] { (void)_saveApartment(); };
  }
  using ui::MaterialIcons;
  // Eight fields in this order on screen; only Notes spans 3 lines, and the others keep the
  // default of one.
  spec.fields = {
      {&_numeroController, QStringLiteral("Numéro d'appartement"), QStringLiteral("Ex: 1, 2, 3..."),
       MaterialIcons::formatListNumbered, FieldLimits::kCode},
      {&_etageController, QStringLiteral("Étage"), QStringLiteral("Ex: 1, 2, 3..."),
       MaterialIcons::layers, FieldLimits::kCode},
      {&_surfaceController, QStringLiteral("Surface (m²)"), QStringLiteral("Ex: 50, 75, 100..."),
       MaterialIcons::aspectRatio, FieldLimits::kCode},
      {&_proprietaireController, QStringLiteral("Propriétaire"),
       QStringLiteral("Nom du propriétaire"), MaterialIcons::person, FieldLimits::kName},
      {&_telephoneController, QStringLiteral("Téléphone"), QStringLiteral("Ex: +212 6 12 34 56 78"),
       MaterialIcons::phone, FieldLimits::kPhone},
      {&_emailController, QStringLiteral("Email"), QStringLiteral("proprietaire@exemple.com"),
       MaterialIcons::email, FieldLimits::kEmail},
      {&_chargesController, QStringLiteral("Charges"), QStringLiteral("Montant des charges"),
       MaterialIcons::euroSymbol, FieldLimits::kCode},
      {&_notesController, QStringLiteral("Notes"), QStringLiteral("Notes supplémentaires..."),
       MaterialIcons::note, FieldLimits::kNotes, 3},
  };
  ApartmentFormSheet::open(_screen, std::move(spec));
}

ApartmentFields DesktopAppartementsScreenState::_formFields() const {
  return {_numeroController.text(),       _etageController.text(),     _surfaceController.text(),
          _proprietaireController.text(), _telephoneController.text(), _emailController.text(),
          _chargesController.text(),      _notesController.text()};
}

void DesktopAppartementsScreenState::_setFormFields(const ApartmentFields& fields) {
  _numeroController.setText(fields.numero);
  _etageController.setText(fields.etage);
  _surfaceController.setText(fields.surface);
  _proprietaireController.setText(fields.proprietaire);
  _telephoneController.setText(fields.telephone);
  _emailController.setText(fields.email);
  _chargesController.setText(fields.charges);
  _notesController.setText(fields.notes);
}

void DesktopAppartementsScreenState::_clearForm() { _setFormFields({}); }

QCoro::Task<> DesktopAppartementsScreenState::_saveApartment() { return _writeForm(std::nullopt); }

QCoro::Task<> DesktopAppartementsScreenState::_updateApartment(QVariantMap record) {
  return _writeForm(std::move(record));
}

// One path serves both writes: an empty `modified` adds a document that carries the user id, and
// otherwise the document with the record's id is updated.
QCoro::Task<> DesktopAppartementsScreenState::_writeForm(std::optional<QVariantMap> modified) {
  const Outcomes outcomes = Outcomes::of(_screen);
  const ApartmentFields fields = _formFields();
  // Checked before any progress shows or any wait, so a missing numero or etage only shows the
  // message.
  if (!ApartmentRecord::hasRequiredFields(fields)) {
    outcomes.failure(QStringLiteral("Veuillez remplir au moins le numéro et l'étage"));
    co_return;
  }
  const ui::StillShown shown(_screen);
  ui::ProgressScope progress(_screen);
  // The time is read once, before the write starts, and passed to the record builder.
  const platform::Timestamp now = services().clock->now();
  const QString apartmentId = modified ? modified->value(keys::kId).toString() : QString();
  // With no user, or with a modified record that has no id, nothing is written and no message
  // shows.
  if (_userId.isEmpty() || (modified && apartmentId.isEmpty())) co_return;
  try {
    const platform::CollectionReference apartments =
        services().database->collection(collections::kApartments);
    if (modified) {
      const QFuture<void> updated =
          apartments.doc(apartmentId).update(ApartmentRecord::asModified(fields, now));
      co_await updated;
    } else {
      const QFuture<QString> added = apartments.add(ApartmentRecord::asAdded(fields, _userId, now));
      co_await added;
    }
    progress.close();
    if (!shown) co_return;
    // The form is emptied only after success, so a failed write keeps what was typed for another
    // attempt.
    _clearForm();
    outcomes.success(modified ? QStringLiteral("Appartement modifié avec succès!")
                              : QStringLiteral("Appartement ajouté avec succès!"));
    (void)_loadAppartements();
  } catch (const std::exception& error) {
    progress.close();
    if (shown)
      outcomes.failure(modified ? QStringLiteral("Erreur lors de la modification: ")
                                : QStringLiteral("Erreur lors de l'ajout: "),
                       error);
  }
}

void DesktopAppartementsScreenState::_addPayment(const QVariantMap& record) {
  // Goes through the payment form object, whose callback, set in the constructor, rebuilds this
  // apartment's card.
  _paymentForm._addPayment(record);
}

}  // namespace corvane::app
