/*
 * Builds the payment sheet's widgets inside a scroll area and keeps them in step with the
 * PaymentForm it is given. The selectors and the amount button hand their clicks to the form's
 * pickers and calculator, and those write the form's controllers. Every change of seven of those
 * controllers runs refresh, which reads them back into the widgets and shows or hides the month
 * block, the period block and its summary. Confirming the sheet starts the form's save for this
 * apartment. The form is held by reference, and the apartment is held as the map passed in at
 * opening.
 */
#include "desktop_ui/apartments/PaymentEntrySheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "desktop_ui/apartments/PaymentCalculation.h"
#include "desktop_ui/apartments/PaymentForm.h"
#include "records/FieldLimits.h"
#include "records/Vocabularies.h"
#include "theme/AppPalette.h"
#include "ui/GlassPanel.h"
#include "ui/InputDecoration.h"
#include "ui/MaterialIcons.h"
#include "ui/SelectField.h"
#include "ui/StyledLabel.h"
#include "ui/TextField.h"
#include "ui/TransparentScrollArea.h"

namespace corvane::app {

namespace {

const QColor kSaveGreen = QColor::fromRgba(0xFF4CAF50);
const QString kMois = QStringLiteral("mois");
const QString kPeriode = QStringLiteral("periode");

// Lays two widgets out in one row, each with the same stretch.
QWidget* pair(QWidget* left, QWidget* right, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(left, 1);
  layout->addWidget(right, 1);
  return row;
}

QVBoxLayout* column(QWidget* widget, int spacing) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

ui::ButtonStyle saveLook() {
  ui::ButtonStyle look = ui::ButtonStyle::filled();
  look.background = kSaveGreen;
  look.foreground = Qt::white;
  look.borderRadius = 12;
  look.minimumHeight = 48;
  return look;
}

ui::InputDecoration fieldLook(const QString& label, const QString& hint) {
  ui::InputDecoration look = ui::InputDecoration::themed();
  look.labelText = label;
  look.hintText = hint;
  look.borderRadius = 12;
  return look;
}

}  // namespace

PaymentEntrySheet::PaymentEntrySheet(PaymentForm& form, QVariantMap apartment)
    : SheetFrame(QStringLiteral("Ajouter un paiement"), QStringLiteral("Enregistrer"), saveLook()),
      _form(form),
      _apartment(std::move(apartment)) {
  // _buildForm must run before the connections and the first refresh, because they dereference the
  // widgets it creates.
  setContent(_buildForm());
  // The save task is started and not awaited. The sheet stays open, and the form's own saving flag
  // drops a press made while a save is still running.
  connect(this, &SheetFrame::confirmed, this, [this] { (void)_form._savePayment(_apartment); });
  // These seven controllers re-run refresh. The notes controller is left out because the notes
  // field attached to it is the only widget that shows it.
  for (ui::TextController* field :
       {&_form._montantController, &_form._moisController, &_form._anneeController,
        &_form._moisFinController, &_form._anneeFinController, &_form._methodeController,
        &_form._typeController}) {
    connect(field, &ui::TextController::textChanged, this, &PaymentEntrySheet::refresh);
  }
  // Shows the form's current values before any controller has changed.
  refresh();
}

// The pointer is returned so the form can keep the latest sheet.
PaymentEntrySheet* PaymentEntrySheet::open(QWidget* context, PaymentForm& form,
                                           QVariantMap apartment) {
  auto* sheet = new PaymentEntrySheet(form, std::move(apartment));
  SheetFrame::open(context, sheet);
  return sheet;
}

QWidget* PaymentEntrySheet::_buildForm() {
  auto* scroll = new ui::TransparentScrollArea(this);
  auto* content = new QWidget(scroll);
  QVBoxLayout* layout = column(content, 16);
  layout->setContentsMargins(0, 8, 8, 8);

  // Choosing a type also recalculates the amount, which is why the apartment is handed along.
  _type = new ui::SelectField(ui::MaterialIcons::category,
                              QStringLiteral("Sélectionner le type de paiement"), content);
  connect(_type, &ui::SelectField::clicked, this,
          [this] { (void)_form._selectPaymentType(this, _apartment); });
  layout->addWidget(_type);
  layout->addWidget(_buildMonthBlock(content));
  layout->addWidget(_buildPeriodBlock(content));

  _amount = new ui::TextField(fieldLook(QStringLiteral("Montant (DH)"), QString()), content);
  // The amount cannot be typed. Its text comes from the montant controller, which is filled by the
  // calculator button, by a type pick, or by an end month or end year pick.
  _amount->setReadOnly(true);
  _amount->setSuffixAction(
      ui::MaterialIcons::calculate, QStringLiteral("Calculer automatiquement"),
      [this] { _form._calculateAmount(_apartment); }, true);
  _form._montantController.attach(_amount);
  layout->addWidget(_amount);

  _method = new ui::SelectField(ui::MaterialIcons::payment,
                                QStringLiteral("Sélectionner la méthode de paiement"), content);
  connect(_method, &ui::SelectField::clicked, this,
          [this] { (void)_form._selectPaymentMethod(this); });
  layout->addWidget(_method);

  auto* notes = new ui::TextField(
      fieldLook(QStringLiteral("Notes"), QStringLiteral("Notes supplémentaires...")), 3, content);
  // Notes are bound to their own controller and capped at the notes field limit.
  notes->setMaxLength(FieldLimits::kNotes);
  _form._paymentNotesController.attach(notes);
  layout->addWidget(notes);
  layout->addStretch(1);
  scroll->setWidget(content);
  return scroll;
}

// The single-month block. Its selectors write the same two controllers as the period's start
// selectors, so switching between the two types keeps the start month and year.
QWidget* PaymentEntrySheet::_buildMonthBlock(QWidget* parent) {
  _monthBlock = new QWidget(parent);
  QVBoxLayout* layout = column(_monthBlock, 16);
  _month = new ui::SelectField(ui::MaterialIcons::calendarToday,
                               QStringLiteral("Sélectionner le mois"), _monthBlock);
  connect(_month, &ui::SelectField::clicked, this, [this] { (void)_form._selectMonth(this); });
  _year = new ui::SelectField(ui::MaterialIcons::dateRange, QStringLiteral("Sélectionner l'année"),
                              _monthBlock);
  connect(_year, &ui::SelectField::clicked, this, [this] { (void)_form._selectYear(this); });
  layout->addWidget(_month);
  layout->addWidget(_year);
  return _monthBlock;
}

QWidget* PaymentEntrySheet::_buildPeriodBlock(QWidget* parent) {
  _periodBlock = new QWidget(parent);
  QVBoxLayout* layout = column(_periodBlock, 16);
  const auto captioned = [this](const QString& glyph, const QString& caption) {
    ui::SelectField* selector = new ui::SelectField(glyph, caption, _periodBlock);
    selector->setCaption(caption);
    return selector;
  };
  _startMonth = captioned(ui::MaterialIcons::calendarToday, QStringLiteral("Mois début"));
  _endMonth = captioned(ui::MaterialIcons::calendarToday, QStringLiteral("Mois fin"));
  _startYear = captioned(ui::MaterialIcons::dateRange, QStringLiteral("Année début"));
  _endYear = captioned(ui::MaterialIcons::dateRange, QStringLiteral("Année fin"));
  // Only the end pickers get the apartment, because only a new end month or year recalculates the
  // amount. Start picks leave the amount as it was until the next end pick, type pick or
  // calculator press.
  connect(_startMonth, &ui::SelectField::clicked, this, [this] { (void)_form._selectMonth(this); });
  connect(_endMonth, &ui::SelectField::clicked, this,
          [this] { (void)_form._selectEndMonth(this, _apartment); });
  connect(_startYear, &ui::SelectField::clicked, this, [this] { (void)_form._selectYear(this); });
  connect(_endYear, &ui::SelectField::clicked, this,
          [this] { (void)_form._selectEndYear(this, _apartment); });
  // Start and end sit side by side, with months on the first row and years on the second.
  layout->addWidget(pair(_startMonth, _endMonth, _periodBlock));
  layout->addWidget(pair(_startYear, _endYear, _periodBlock));

  ui::BoxDecoration highlight;
  highlight.color = withOpacity(AppPalette::primaryBlue(), 0.1);
  highlight.borderColor = withOpacity(AppPalette::primaryBlue(), 0.3);
  highlight.borderWidth = 1;
  highlight.borderRadius = 12;
  // The summary starts with no text. Refresh fills its two lines and shows it only once all four
  // period values are set.
  _summary = new ui::GlassPanel(highlight, _periodBlock);
  QVBoxLayout* lines = column(_summary, 4);
  lines->setContentsMargins(16, 12, 16, 12);
  lines->addWidget(new ui::StyledLabel(QStringLiteral("Période sélectionnée:"),
                                       {AppPalette::cyanAccent(), 14, QFont::Bold}, _summary));
  _summaryRange = new ui::StyledLabel(QString(), {Qt::white, 14}, _summary);
  _summaryDuration = new ui::StyledLabel(QString(), {AppPalette::secondaryText(), 14}, _summary);
  lines->addWidget(_summaryRange);
  lines->addWidget(_summaryDuration);
  layout->addWidget(_summary);
  return _periodBlock;
}

// Rewrites every widget from the controllers, whatever changed, so running it again shows the same
// thing.
void PaymentEntrySheet::refresh() {
  const QString type = _form._typeController.text();
  const QString mois = _form._moisController.text();
  const QString annee = _form._anneeController.text();
  const QString moisFin = _form._moisFinController.text();
  const QString anneeFin = _form._anneeFinController.text();
  // Empty codes stay empty and skip the month-name lookup. The type below is handled the same way.
  const auto monthShown = [](const QString& code) {
    return code.isEmpty() ? QString() : Vocabularies::monthName(code);
  };
  _type->setValue(type.isEmpty() ? QString() : Vocabularies::paymentTypeName(type));
  // At most one block shows: the month block for "mois", the period block for "periode", and
  // neither for no type or any other type.
  _monthBlock->setVisible(type == kMois);
  _month->setValue(monthShown(mois));
  _year->setValue(annee);
  _periodBlock->setVisible(type == kPeriode);
  _startMonth->setValue(monthShown(mois));
  _endMonth->setValue(monthShown(moisFin));
  _startYear->setValue(annee);
  _endYear->setValue(anneeFin);
  // The summary needs all four period values but not the type. It sits inside the period block, so
  // for "mois" it is hidden with the block. Example: start 6/2025 and end 3/2025 show the range
  // with "Durée: 0 mois".
  const bool wholePeriod =
      !mois.isEmpty() && !annee.isEmpty() && !moisFin.isEmpty() && !anneeFin.isEmpty();
  _summary->setVisible(wholePeriod);
  if (wholePeriod) {
    _summaryRange->setText(PaymentCalculation::periodRange(mois, annee, moisFin, anneeFin));
    _summaryDuration->setText(QStringLiteral("Durée: ") +
                              QString::number(_form._calculatePeriodMonths()) +
                              QStringLiteral(" mois"));
  }
  // The hint follows the type. The decoration is set again only when the hint actually differs, so
  // other controller changes leave the field's decoration alone.
  ui::InputDecoration amountLook = _amount->decoration();
  amountLook.hintText = _form._getAmountHint();
  if (amountLook != _amount->decoration()) _amount->setDecoration(amountLook);
  // The stored method value is shown as it is, with no name lookup, unlike the type and the
  // months.
  _method->setValue(_form._methodeController.text());
}

}  // namespace corvane::app
