/*
 * Builds and runs the payment modification dialog. `ask` creates the dialog with a shared result
 * slot, opens it modally over `context`, waits for the answer and returns whatever the slot then
 * holds. The constructor lays out a title, five text fields filled from the payment's values by
 * their text form, and two buttons. Only "Sauvegarder" writes the typed texts into the slot before
 * closing, so a cancel or a dismissal leaves the slot empty and `ask` answers nothing.
 */
#include "desktop_ui/payments/ModifyPaymentDialog.h"

#include <qcoro/qcorofuture.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/Value.h"
#include "records/FieldLimits.h"
#include "records/RecordNames.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/Button.h"
#include "ui/ModalDialog.h"
#include "ui/ModalRoute.h"
#include "ui/StyledLabel.h"
#include "ui/TextField.h"

namespace corvane::app {

namespace {

// The fixed width the dialog asks for; `sizeHint` works out the height from it.
constexpr int kWidth = 440;

// Every field shares this look; only the label text changes from one field to the next.
ui::InputDecoration fieldDecoration(const QString& label) {
  ui::InputDecoration look = ui::InputDecoration::themed();
  look.labelText = label;
  look.labelColor = AppPalette::secondaryText();
  look.textColor = Qt::white;
  look.borderColor = AppColors::glassBorder();
  look.focusedBorderColor = AppPalette::primaryBlue();
  return look;
}

ui::ButtonStyle saveStyle() {
  ui::ButtonStyle style = ui::ButtonStyle::filled();
  style.background = AppPalette::primaryBlue();
  style.foreground = Qt::white;
  style.borderRadius = 8;
  return style;
}

}  // namespace

QCoro::Task<std::optional<PaymentEdit>> ModifyPaymentDialog::ask(QWidget* context,
                                                                 const QVariantMap& payment) {
  // The dialog is gone once it has answered; it leaves the texts here.
  const auto saved = std::make_shared<std::optional<PaymentEdit>>();
  // The only tie between this coroutine and the dialog is the shared slot, so the result is read
  // from the slot and never from the widget.
  auto* dialog = new ModifyPaymentDialog(payment, saved);
  // Named rather than a temporary: g++ 12 destroys a temporary of a co_await expression twice.
  const QFuture<QVariant> answered = ui::ModalDialog::open(context, dialog)->answer();
  // Waited on only to know the dialog has closed: the answer's value is not read, because the slot
  // already carries the result.
  co_await answered;
  // Empty unless "Sauvegarder" ran before the route closed.
  co_return *saved;
}

ModifyPaymentDialog::ModifyPaymentDialog(const QVariantMap& payment,
                                         std::shared_ptr<std::optional<PaymentEdit>> saved)
    : _saved(std::move(saved)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 16);
  column->setSpacing(16);
  column->addWidget(new ui::StyledLabel(QStringLiteral("Modifier le paiement"),
                                        {Qt::white, 20, QFont::Bold}, this));
  // Reads each value by its text form, so a number such as 1500 is shown as the text "1500".
  const auto text = [&payment](const QString& key) {
    return platform::textForm(payment.value(key));
  };
  // The fields are added to the column in call order, below the title; montant and année get the
  // numeric keyboard hint.
  _montant =
      addField(QStringLiteral("Montant (DH)"), text(keys::kMontant), FieldLimits::kCode, true);
  _mois = addField(QStringLiteral("Mois"), text(keys::kMois), FieldLimits::kCode, false);
  _annee = addField(QStringLiteral("Année"), text(keys::kAnnee), FieldLimits::kCode, true);
  _methode = addField(QStringLiteral("Méthode de paiement"), text(keys::kMethode),
                      FieldLimits::kName, false);
  _type = addField(QStringLiteral("Type (mois, periode, avance)"), text(keys::kType),
                   FieldLimits::kCode, false);

  auto* actions = new QHBoxLayout();
  // The stretch comes before both buttons, so they sit at the right edge of the row.
  actions->addStretch(1);
  auto* cancel = new ui::Button(QStringLiteral("Annuler"), ui::ButtonStyle::text(), this);
  connect(cancel, &ui::Button::clicked, this, [this] {
    // Closes without a value and without touching `_saved`, so `ask` returns nothing.
    if (ui::ModalRoute* route = ui::ModalRoute::of(this)) route->close();
  });
  auto* save = new ui::Button(QStringLiteral("Sauvegarder"), saveStyle(), this);
  connect(save, &ui::Button::clicked, this, [this] {
    if (ui::ModalRoute* route = ui::ModalRoute::of(this)) {
      *_saved = typed();
      route->close(true);
    }
  });
  actions->addWidget(cancel);
  actions->addWidget(save);
  column->addLayout(actions);
}

// Appends to this widget's own layout, so it must only be called after the constructor has created
// the column on `this`.
ui::TextField* ModifyPaymentDialog::addField(const QString& label, const QString& value,
                                             int maxLength, bool numeric) {
  auto* field = new ui::TextField(fieldDecoration(label), this);
  field->setMaxLength(maxLength);
  field->setText(value);
  // A hint for on-screen keyboards only: the field still takes any text.
  if (numeric) field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  layout()->addWidget(field);
  return field;
}

PaymentEdit ModifyPaymentDialog::typed() const {
  // The raw texts as typed, in the order montant, mois, annee, methode, type; nothing is checked
  // or converted here.
  return {_montant->text(), _mois->text(), _annee->text(), _methode->text(), _type->text()};
}

QSize ModifyPaymentDialog::sizeHint() const {
  // Uses the layout's height for `kWidth` when it reports one (a positive value), otherwise its
  // preferred height.
  return {kWidth, layout()->heightForWidth(kWidth) > 0 ? layout()->heightForWidth(kWidth)
                                                       : layout()->sizeHint().height()};
}

void ModifyPaymentDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // With no pen, the rounded surface is filled with no outline.
  painter.setPen(Qt::NoPen);
  painter.setBrush(AppPalette::surface());
  painter.drawRoundedRect(rect(), 16, 16);
}

}  // namespace corvane::app
