/*
 * Builds the accounting screen: a header with the sync badge and the PDF export, a panel to pick
 * the year and month and to add a custom category, and two stacked pages (the ledger table and the
 * supporting documents gallery) switched by the tabs. The constructor creates a
 * DesktopComptabiliteScreenState, and the table and the gallery both work on it. The menus pass
 * the user's choices to the state, and the state's signals drive redraw, the dropping of cells on
 * a month switch and the badge. redraw reads the load state and the selections back from the
 * state, so the menus show what the state holds. The export copies every value it needs before it
 * awaits the PDF service.
 */
#include "desktop_comptabilite/DesktopComptabiliteScreen.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "desktop_comptabilite/JustificatifsGallery.h"
#include "desktop_comptabilite/LedgerTable.h"
#include "desktop_comptabilite/LedgerTabs.h"
#include "desktop_comptabilite/SyncBadge.h"
#include "desktop_comptabilite/ledger/DesktopComptabiliteScreenState.h"
#include "desktop_comptabilite/ledger/MonthLabels.h"
#include "records/FieldLimits.h"
#include "services/AppServices.h"
#include "services/Outcomes.h"
#include "services/pdf_service/PdfService.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "theme/AppTheme.h"
#include "ui/Button.h"
#include "ui/DropdownMenu.h"
#include "ui/GlassPanel.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/StillShown.h"
#include "ui/TextField.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

// The same margin is used on all four sides of the screen.
constexpr int kScreenMargin = 32;

using State = DesktopComptabiliteScreenState;

// The empty braces value-initialise the fourth member of the bundle.
LedgerServices ledgerServices() {
  return LedgerServices{services().database, services().auth, services().clock, {}};
}

// Returns a copy of the theme's glass decoration with only the radius changed: 12 for the header
// tile and 16 for the panels.
ui::BoxDecoration glassPanel(qreal radius) {
  ui::BoxDecoration look = AppTheme::glassDecoration();
  look.borderRadius = radius;
  return look;
}

ui::ButtonStyle blueButton() {
  ui::ButtonStyle style = ui::ButtonStyle::filled();
  style.background = AppPalette::primaryBlue();
  style.foreground = Qt::white;
  style.borderRadius = 12;
  return style;
}

// The label gets its parent at creation, so Qt deletes it with that parent, and the style is
// applied once here.
QLabel* label(const QString& text, const ui::TextStyle& style, QWidget* parent) {
  auto* shown = new QLabel(text, parent);
  style.applyTo(shown);
  return shown;
}

// With setWidgetResizable(true) the content follows the viewport's size and scrolls only when its
// minimum size does not fit.
QScrollArea* scrollingPanel(QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  // The panel's translucent fill shows through (setWidget turns the fill on).
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  return scroll;
}

// The month is padded to two digits with '0', so March gives "03", while the year is printed as it
// is.
QString todayLine() {
  const QDate today = services().clock->localDateTime().date();
  return QStringLiteral("Aujourd'hui: %1/%2")
      .arg(today.year())
      .arg(today.month(), 2, 10, QChar(u'0'));
}

// Gives ten choices, from five years before the current year up to four after it, in ascending
// order.
QStringList yearChoices() {
  const int year = services().clock->localDateTime().date().year();
  QStringList years;
  for (int choice = year - 5; choice <= year + 4; ++choice) years.append(QString::number(choice));
  return years;
}

}  // namespace

DesktopComptabiliteScreen::DesktopComptabiliteScreen(QWidget* parent)
    : QWidget(parent), _state(new State(ledgerServices(), this)) {
  setAccessibleName(QStringLiteral("Comptabilité"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kScreenMargin, kScreenMargin, kScreenMargin, kScreenMargin);
  layout->setSpacing(24);
  layout->addWidget(buildHeader());
  layout->addWidget(buildSelectionPanel());
  _tabs = new LedgerTabs(this);
  layout->addWidget(_tabs);
  _pages = new QStackedWidget(this);
  // The page order must match the tab indices that LedgerTabs::selected emits: index 0 is the
  // table and index 1 is the documents.
  _pages->addWidget(buildTablePage());
  _pages->addWidget(buildDocumentsPage());
  layout->addWidget(_pages, 1);
  connect(_tabs, &LedgerTabs::selected, _pages, &QStackedWidget::setCurrentIndex);

  connect(_state, &State::changed, this, &DesktopComptabiliteScreen::redraw);
  connect(_state, &State::monthChanged, this, &DesktopComptabiliteScreen::onMonthChanged);
  // The badge goes back to synced only when a status change leaves the state with no failing save.
  // Failures reach the badge through showSaveFailure.
  connect(_state, &State::saveStatusChanged, this, [this] {
    if (!_state->saveFailing()) _syncBadge->showSynced();
  });
  connect(_state, &State::saveFailed, this, &DesktopComptabiliteScreen::showSaveFailure);
  // The first draw shows the state's initial selection and its load message before any changed
  // signal arrives.
  redraw();
}

QWidget* DesktopComptabiliteScreen::buildHeader() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);

  ui::BoxDecoration tileLook = glassPanel(12);
  // The shadow is removed only on the icon tile, so it casts none inside the header.
  tileLook.boxShadow.clear();
  auto* tile = new ui::GlassPanel(tileLook, header);
  auto* tileLayout = new QHBoxLayout(tile);
  tileLayout->setContentsMargins(12, 12, 12, 12);
  tileLayout->addWidget(new ui::IconLabel(
      ui::Icon{ui::MaterialIcons::accountBalance, 32, AppPalette::primaryBlue()}));
  row->addWidget(tile);

  auto* titles = new QVBoxLayout();
  titles->setSpacing(4);
  titles->addWidget(
      label(QStringLiteral("Comptabilité"), ui::TextStyle{Qt::white, 28, QFont::Bold}, header));
  titles->addWidget(label(QStringLiteral("Gestion financière et comptable"),
                          ui::TextStyle{AppPalette::secondaryText(), 16}, header));
  row->addLayout(titles);
  row->addStretch(1);

  _syncBadge = new SyncBadge(header);
  row->addWidget(_syncBadge, 0, Qt::AlignVCenter);

  auto* exportButton = new ui::Button(QStringLiteral("Export PDF"), blueButton(), header);
  exportButton->setIconGlyph(ui::MaterialIcons::pictureAsPdf);
  // The returned task is discarded. _exportToPdf catches std::exception itself.
  connect(exportButton, &ui::Button::clicked, this, [this] { (void)_exportToPdf(); });
  row->addWidget(exportButton, 0, Qt::AlignVCenter);
  return header;
}

QWidget* DesktopComptabiliteScreen::buildSelectionPanel() {
  auto* panel = new ui::GlassPanel(glassPanel(16), this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(16);
  layout->addWidget(label(todayLine(), ui::TextStyle{AppPalette::secondaryText(), 14}, panel));

  auto* row = new QHBoxLayout();
  row->setSpacing(16);
  // The year text is converted with toInt before it reaches the state. _state is the connection's
  // context, so the connection ends when the state is deleted.
  _yearMenu = new ui::DropdownMenu(yearChoices(), AppPalette::surface(), panel);
  connect(_yearMenu, &QComboBox::textActivated, _state,
          [state = _state](const QString& year) { state->_onMonthOrYearChanged(year.toInt()); });
  row->addWidget(_yearMenu);
  _monthMenu = new ui::DropdownMenu(monthLabels(), AppPalette::surface(), panel);
  // The month goes to the state as text, together with a second argument of true.
  connect(_monthMenu, &QComboBox::textActivated, _state,
          [state = _state](const QString& month) { state->_onMonthOrYearChanged(month, true); });
  row->addWidget(_monthMenu);
  row->addStretch(1);
  row->addWidget(buildAddRow(panel));
  layout->addLayout(row);
  return panel;
}

QWidget* DesktopComptabiliteScreen::buildAddRow(QWidget* parent) {
  auto* addRow = new QWidget(parent);
  auto* row = new QHBoxLayout(addRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  ui::InputDecoration look = ui::InputDecoration::themed();
  look.hintText = QStringLiteral("Ajouter une rubrique personnalisée");
  look.borderColor = AppColors::glassBorder();
  look.textColor = Qt::white;
  look.contentPadding = QMargins(12, 10, 12, 10);
  look.fontPixelSize = 14;
  _newCategoryController = new ui::TextField(look, addRow);
  // The field refuses text longer than FieldLimits::kName, so a category name never goes past that
  // limit.
  _newCategoryController->setMaxLength(FieldLimits::kName);
  _newCategoryController->setFixedWidth(300);
  row->addWidget(_newCategoryController);

  // Offers the state's two category types. redraw sets the entry that is shown from the state's
  // selectedType.
  _typeMenu = new ui::DropdownMenu({State::kChargesType, State::kReportType}, AppPalette::surface(),
                                   addRow);
  connect(_typeMenu, &QComboBox::textActivated, _state,
          [state = _state](const QString& type) { state->setSelectedType(type); });
  row->addWidget(_typeMenu);

  _addButton = new ui::Button(QStringLiteral("Ajouter"), blueButton(), addRow);
  connect(_addButton, &ui::Button::clicked, this, &DesktopComptabiliteScreen::addTypedCategory);
  row->addWidget(_addButton);
  return addRow;
}

QWidget* DesktopComptabiliteScreen::buildTablePage() {
  // The panel has no parent here. QStackedWidget::addWidget gives it one.
  auto* panel = new ui::GlassPanel(glassPanel(16));
  panel->setClipsChildren(true);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _loadStatus = label(QString(), ui::TextStyle{AppPalette::secondaryText(), 14}, panel);
  _loadStatus->setContentsMargins(24, 16, 24, 0);
  layout->addWidget(_loadStatus);
  // The table is made without a parent, and scrollingPanel's setWidget places it inside the scroll
  // area.
  _table = new LedgerTable(_state);
  // The columns share the panel's width; only a panel too narrow for the cells scrolls sideways.
  QScrollArea* scroll = scrollingPanel(_table, panel);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(scroll, 1);
  return panel;
}

QWidget* DesktopComptabiliteScreen::buildDocumentsPage() {
  auto* panel = new ui::GlassPanel(glassPanel(16));
  panel->setClipsChildren(true);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  // padded has no parent until scrollingPanel makes it the scroll area's widget.
  auto* padded = new QWidget();
  auto* paddedLayout = new QVBoxLayout(padded);
  paddedLayout->setContentsMargins(24, 24, 24, 24);
  _gallery = new JustificatifsGallery(_state, padded);
  paddedLayout->addWidget(_gallery);
  paddedLayout->addStretch(1);
  layout->addWidget(scrollingPanel(padded, panel), 1);
  return panel;
}

// The status label is hidden once the state is Ready. Loading shows the waiting text, and every
// other state shows the failure text. The table, the field and the add button are enabled only
// when Ready, and the menus are always set back to the state's selection.
void DesktopComptabiliteScreen::redraw() {
  const State::LoadState load = _state->loadState();
  const bool ready = load == State::LoadState::Ready;
  _loadStatus->setVisible(!ready);
  _loadStatus->setText(load == State::LoadState::Loading
                           ? QStringLiteral("Chargement de la comptabilité…")
                           : QStringLiteral("La comptabilité n'a pas pu être chargée. Rouvrez la "
                                            "section pour réessayer."));
  _table->setEnabled(ready);
  _newCategoryController->setEnabled(ready);
  _addButton->setEnabled(ready);
  _yearMenu->showEntry(QString::number(_state->selectedYear()));
  _monthMenu->showEntry(_state->selectedMonth());
  _typeMenu->showEntry(_state->selectedType());
  // The table refreshes last, after its enabled state has been set.
  _table->refresh();
}

// Runs on monthChanged, separately from the refresh that redraw runs on changed.
void DesktopComptabiliteScreen::onMonthChanged() { _table->dropCells(); }

// Marks the badge as failed with the error text and shows a failure message that starts with the
// error text.
void DesktopComptabiliteScreen::showSaveFailure(const QString& errorText) {
  _syncBadge->showFailed(errorText);
  Outcomes::of(this).failure(QStringLiteral("Erreur lors de l'enregistrement: ") + errorText);
}

// The StillShown guard is made before the await. After the await it tells whether the screen is
// still shown, so no message goes to a screen the user has left.
QCoro::Task<> DesktopComptabiliteScreen::_exportToPdf() {
  // Everything is taken at the press: the report shows the month as it was then, and it stays
  // whole even if the section is left while the print preview is open.
  const QStringList charges = _state->allCharges();
  const QStringList income = _state->allReport();
  QHash<QString, double> amounts;
  QHash<QString, QString> descriptions;
  // Both lists feed one pair of hashes. A category name found in both lists keeps the value
  // inserted last, because QHash::insert replaces it.
  for (const QString& category : charges + income) {
    amounts.insert(category, _state->_getMontant(category));
    descriptions.insert(category, _state->descriptionText(category));
  }
  // Named rather than temporaries: g++ 12 destroys a temporary of a co_await expression twice.
  const PdfService::AmountOf amountOf = [amounts](const QString& category) {
    return amounts.value(category);
  };
  const PdfService::DescriptionOf descriptionOf = [descriptions](const QString& category) {
    return descriptions.value(category);
  };
  const QString month = _state->selectedMonth();
  const int year = _state->selectedYear();
  const double solde = _state->soldeDuMois();
  const double totalCharges = _state->totalCharges();
  const double totalIncome = _state->totalReport();
  const ui::StillShown shown(this);
  try {
    co_await PdfService::generateAccountingPdf(charges, amountOf, descriptionOf, month, income,
                                               year, solde, totalCharges, totalIncome);
  } catch (const std::exception& error) {
    // The error is reported only while the screen is still shown.
    if (shown)
      Outcomes::of(this).failure(QStringLiteral("Erreur lors de la génération du PDF: "), error);
  }
}

// The field is cleared only when the state accepts the category. Rejected text stays so the user
// can edit it.
void DesktopComptabiliteScreen::addTypedCategory() {
  if (_state->_addCustomCategory(_newCategoryController->text()))
    _newCategoryController->setText({});
}

}  // namespace corvane::app
