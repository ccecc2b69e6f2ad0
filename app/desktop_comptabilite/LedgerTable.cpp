/*
 * Builds the ledger rows from the state's category lists and keeps their cells in line with its
 * maps. Each amount or description field is filed under a CellKey in _cellControllers. refresh
 * compares a signature of the month and the categories with the one last built: when it differs it
 * rebuilds every row, and otherwise it only rewrites the text of the filed fields. The totals are
 * always recomputed from the state. Edits flow back through the state's setters, which the fields'
 * edited signals call.
 */
#include "desktop_comptabilite/LedgerTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "desktop_comptabilite/ledger/DesktopComptabiliteScreenState.h"
#include "desktop_comptabilite/ledger/LedgerNumbers.h"
#include "records/FieldLimits.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "theme/StatusColors.h"
#include "ui/ElidedLabel.h"
#include "ui/GlassPanel.h"
#include "ui/IconButton.h"
#include "ui/MaterialIcons.h"
#include "ui/TextField.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

constexpr int kHeaderHeight = 56;
constexpr int kRowHeight = 48;
constexpr int kAmountFieldWidth = 150;
constexpr int kDescriptionFieldWidth = 250;

// The one default income category built without a delete button; the Report row has none either.
const QString kContributions = QStringLiteral("Contributions des propriétaires");

// A share of the row as a layout stretch factor.
int stretchOf(qreal share) { return qRound(share * 1000); }

QColor orange() { return QColor::fromRgba(0xFFFF9800); }

// Without label, fill or border, the field reads as plain text inside its row.
ui::InputDecoration borderlessField(const QString& hint, qreal fontSize) {
  ui::InputDecoration look = ui::InputDecoration::themed();
  look.labelText.clear();
  look.filled = false;
  look.hintText = hint;
  look.hintColor = AppPalette::mutedText();
  look.textColor = Qt::white;
  look.borderColor = Qt::transparent;
  look.focusedBorderColor = Qt::transparent;
  look.borderWidth = 0;
  look.focusedBorderWidth = 0;
  look.fontPixelSize = fontSize;
  look.contentPadding = QMargins(0, 8, 0, 8);
  return look;
}

}  // namespace

LedgerTable::LedgerTable(DesktopComptabiliteScreenState* state, QWidget* parent)
    : QWidget(parent), _state(state) {
  _layout = new QVBoxLayout(this);
  _layout->setContentsMargins(0, 0, 0, 0);
  _layout->setSpacing(0);
  refresh();
}

void LedgerTable::refresh() {
  // A different month or a changed category list means other rows are needed; otherwise the
  // existing fields only take the new values.
  if (rowsSignature() != _shownSignature) {
    rebuildRows();
  } else {
    syncCells();
  }
  // Every amount change moves the totals, so they are rewritten on each refresh whatever path was
  // taken above.
  syncTotals();
}

void LedgerTable::dropCells() {
  // An empty signature can never match, which forces the next refresh to rebuild. Clearing the
  // controllers stops syncs into the fields that are about to go.
  _shownSignature.clear();
  _cellControllers.clear();
}

QStringList LedgerTable::rowsSignature() const {
  // The key of an empty category is the year and month prefix, so a change of month changes the
  // signature. The "|" keeps a category that moved between the income list and the charges list
  // from giving the same signature.
  return QStringList{_state->_montantKey(QString())} + _state->allReport() +
         QStringList{QStringLiteral("|")} + _state->allCharges();
}

void LedgerTable::rebuildRows() {
  if (_rows) {
    // Later, not now: the press of a delete button in these rows may be what changed them.
    _rows->hide();
    _rows->deleteLater();
  }
  // Reset before the build so that only the new rows' fields get filed. _reportAmount stays null
  // if the default list has no Report row.
  _cellControllers.clear();
  _reportAmount = nullptr;
  _rows = _buildDesktopTable();
  _layout->addWidget(_rows);
  // At once rather than at the layout's next pass, so no frame shows the table without rows.
  _rows->show();
  // The signature is recorded after the build, and syncCells then fills the fresh fields from the
  // maps.
  _shownSignature = rowsSignature();
  syncCells();
}

QWidget* LedgerTable::_buildDesktopTable() {
  auto* table = new QWidget(this);
  auto* rows = new QVBoxLayout(table);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addWidget(headerRow());
  rows->addWidget(
      sectionRow(DesktopComptabiliteScreenState::kReportType, AppPalette::primaryBlue()));
  // Report is built as a read-only row showing the previous month's balance; every other default
  // income category gets editable cells.
  for (const QString& category : DesktopComptabiliteScreenState::defaultReportCategories()) {
    if (category == DesktopComptabiliteScreenState::kReport) {
      rows->addWidget(reportRow());
    } else {
      rows->addWidget(categoryRow(category, category != kContributions));
    }
  }
  for (const QString& category : _state->customReportCategories())
    rows->addWidget(categoryRow(category, true));
  rows->addWidget(sectionRow(DesktopComptabiliteScreenState::kChargesType, orange()));
  // Every charges category, built-in or custom, can be deleted.
  for (const QString& category : _state->allCharges()) rows->addWidget(categoryRow(category, true));
  // Both labels are created through the out-pointer; syncTotals writes into them on every refresh.
  rows->addWidget(totalRow(QStringLiteral("TOTAL CHARGES"), Qt::white, &_totalCharges));
  rows->addWidget(
      totalRow(QStringLiteral("SOLDE DU MOIS"), AppPalette::cyanAccent(), &_soldeDuMois));
  rows->addStretch(1);
  return table;
}

QWidget* LedgerTable::headerRow() {
  QList<QWidget*> cells;
  for (const QString& title : {QStringLiteral("Rubrique"), QStringLiteral("Montant"),
                               QStringLiteral("Description"), QStringLiteral("Actions")})
    cells.append(textCell(title, Qt::white, true));
  return row(cells, Qt::transparent, kHeaderHeight);
}

QWidget* LedgerTable::sectionRow(const QString& title, const QColor& colour) {
  // The null entries still get empty column boxes in row(), so the section title lines up with the
  // columns below it.
  return row({textCell(title, colour, true), nullptr, nullptr, nullptr}, withOpacity(colour, 0.1),
             kRowHeight);
}

QWidget* LedgerTable::categoryRow(const QString& category, bool deletable) {
  return row({nameCell(category), _montantInput(category), _descriptionInput(category),
              deletable ? deleteButton(category) : nullptr},
             Qt::transparent, kRowHeight);
}

QWidget* LedgerTable::reportRow() {
  const QString& report = DesktopComptabiliteScreenState::kReport;
  QLabel* name = textCell(report, Qt::white, false);
  name->setToolTip(QStringLiteral("Solde du mois précédent"));
  _reportAmount = textCell(QString(), AppPalette::primaryBlue(), true);
  return row({name, _reportAmount, _descriptionInput(report), nullptr}, Qt::transparent,
             kRowHeight);
}

QWidget* LedgerTable::totalRow(const QString& label, const QColor& labelColour, QLabel** amount) {
  *amount = textCell(QString(), labelColour, true);
  // A white label gets a half-white fill; any other colour (here the balance) gets a cyan tint.
  const QColor fill = labelColour == Qt::white ? withOpacity(Qt::white, 0.5)
                                               : withOpacity(AppPalette::cyanAccent(), 0.2);
  return row({textCell(label, labelColour, true), *amount, nullptr, nullptr}, fill, kRowHeight);
}

QWidget* LedgerTable::row(const QList<QWidget*>& cells, const QColor& fill, int height) {
  ui::BoxDecoration look;
  look.color = fill;
  auto* line = new ui::GlassPanel(look);
  line->setFixedHeight(height);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
  layout->setSpacing(0);
  // Every row shares the room out alike, whatever its boxes hold, so that the columns line up:
  // by the shares alone, each box kept to its column's minimum.
  qreal sharesGiven = 0;
  for (int column = 0; column < cells.size(); ++column) {
    auto* box = new QWidget(line);
    // Ignored means the content's own size hint never widens a box: only the stretch factor and
    // the minimum width decide it.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    box->setMinimumWidth(kColumnMinimums[column]);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    if (QWidget* content = cells.at(column)) {
      content->setParent(box);
      // A text takes its column's whole width, to end in an ellipsis there; a control keeps its
      // own width at the column's left.
      if (qobject_cast<QLabel*>(content)) {
        boxLayout->addWidget(content, 1, Qt::AlignVCenter);
      } else {
        boxLayout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignVCenter);
        boxLayout->addStretch(1);
      }
    }
    if (column > 0) layout->addSpacing(kColumnSpacing);
    // The shares become stretches 350, 200, 300 and 100.
    layout->addWidget(box, stretchOf(kColumnShares[column]));
    sharesGiven += kColumnShares[column];
  }
  // The rest of the row, 0.05, becomes a trailing stretch of 50, so the four columns together take
  // 95 percent of the room.
  layout->addStretch(stretchOf(1 - sharesGiven));
  return line;
}

QLabel* LedgerTable::textCell(const QString& text, const QColor& colour, bool bold) {
  // A weight of 0 is passed for non-bold text.
  return new ui::ElidedLabel(text, ui::TextStyle{colour, 16, bold ? int(QFont::Bold) : 0});
}

QLabel* LedgerTable::nameCell(const QString& category) {
  // A long name ends in an ellipsis in its column; the pointer still reads it whole.
  QLabel* name = textCell(category, Qt::white, false);
  name->setToolTip(category);
  return name;
}

QWidget* LedgerTable::deleteButton(const QString& category) {
  auto* button = new ui::IconButton(ui::Icon{QStringLiteral("delete"), 20, StatusColors::red()},
                                    QStringLiteral("Supprimer cette rubrique"));
  button->setTooltipShown(true);
  // The tooltip is the same for every row, so the accessible description is what names the
  // category.
  button->setAccessibleDescription(category);
  connect(button, &ui::IconButton::clicked, _state,
          [state = _state, category] { state->_deleteRubrique(category); });
  return button;
}

QWidget* LedgerTable::_montantInput(const QString& category) {
  auto* field = new ui::TextField(borderlessField(QStringLiteral("0.00"), 16));
  field->setMaxLength(FieldLimits::kCode);
  field->setFixedWidth(kAmountFieldWidth);
  ui::InputDecoration look = field->decoration();
  look.suffixIconColor = StatusColors::redAccent();
  look.iconSize = 20;
  field->setDecoration(look);
  field->setSuffixAction(
      ui::MaterialIcons::deleteOutline, QStringLiteral("Effacer le montant"),
      [state = _state, category] { state->clearMontant(category); }, true);
  // A number is asked for, but nothing is filtered: "12,50" and "NaN" stay as typed.
  field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  field->lineEdit()->setAccessibleName(QStringLiteral("Montant ") + category);
  // Connected on the state, so the edit goes nowhere once the state is gone.
  connect(field, &ui::TextField::edited, _state,
          [state = _state, category](const QString& text) { state->setMontant(category, text); });
  // Filed under the amount key of this category in the shown month. The Report row has no amount
  // field.
  return fileCell({false, _state->_montantKey(category)}, field);
}

QWidget* LedgerTable::_descriptionInput(const QString& category) {
  auto* field =
      new ui::TextField(borderlessField(QStringLiteral("Ajouter une description..."), 14));
  field->setMaxLength(FieldLimits::kLine);
  field->setFixedWidth(kDescriptionFieldWidth);
  field->lineEdit()->setAccessibleName(QStringLiteral("Description ") + category);
  connect(field, &ui::TextField::edited, _state, [state = _state, category](const QString& text) {
    state->setDescription(category, text);
  });
  // Same ledger key as the amount, but with the description flag, so it reads descriptionMap.
  return fileCell({true, _state->_montantKey(category)}, field);
}

ui::TextField* LedgerTable::fileCell(const CellKey& key, ui::TextField* field) {
  // Appends rather than replaces, so that rows sharing a key are all synced.
  _cellControllers[key].append(field);
  return field;
}

void LedgerTable::syncCells() {
  for (auto cells = _cellControllers.cbegin(); cells != _cellControllers.cend(); ++cells) {
    const QVariantMap& map =
        cells.key().description ? _state->descriptionMap() : _state->montantMap();
    // A key missing from the map gives empty text, which empties the field.
    const QString value = map.value(cells.key().ledgerKey).toString();
    for (const QPointer<ui::TextField>& field : cells.value())
      if (field && field->text() != value) field->setText(value);
  }
}

void LedgerTable::syncTotals() {
  // Null when no Report row was built.
  if (_reportAmount) {
    _reportAmount->setText(
        LedgerNumbers::twoDecimals(_state->_getMontant(DesktopComptabiliteScreenState::kReport)));
  }
  _totalCharges->setText(LedgerNumbers::twoDecimals(_state->totalCharges()));
  const double solde = _state->soldeDuMois();
  _soldeDuMois->setText(LedgerNumbers::twoDecimals(solde));
  // Not a number counts as below zero.
  ui::TextStyle{solde >= 0 ? AppPalette::cyanAccent() : StatusColors::redAccent(), 16, QFont::Bold}
      .applyTo(_soldeDuMois);
}

}  // namespace corvane::app
