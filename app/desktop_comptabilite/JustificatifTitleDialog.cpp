/*
 * Asks for a supporting document's title in a modal dialog. ask creates the dialog, opens it
 * through ModalDialog and awaits its answer. Each edit of the field is copied into a shared
 * string, because the dialog is gone by the time the answer arrives. The two buttons close the
 * enclosing route with false or true.
 */
#include "desktop_comptabilite/JustificatifTitleDialog.h"

#include <qcoro/qcorofuture.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "records/FieldLimits.h"
#include "ui/Button.h"
#include "ui/ModalDialog.h"
#include "ui/ModalRoute.h"
#include "ui/StyledLabel.h"
#include "ui/TextField.h"

namespace corvane::app {

namespace {

const QColor kBackground = QColor::fromRgba(0xFF16213E);

ui::InputDecoration titleDecoration() {
  ui::InputDecoration look = ui::InputDecoration::themed();
  look.labelText = QStringLiteral("Titre (ex: Facture Eau)");
  look.labelColor = QColor::fromRgbF(1, 1, 1, 0.7);
  look.textColor = Qt::white;
  look.borderColor = QColor::fromRgbF(1, 1, 1, 0.3);
  return look;
}

// Outside a ModalRoute, nothing happens.
void closeWith(QWidget* content, const QVariant& answer) {
  if (ui::ModalRoute* route = ui::ModalRoute::of(content)) route->close(answer);
}

}  // namespace

QCoro::Task<std::optional<QString>> JustificatifTitleDialog::ask(QWidget* context) {
  // The dialog is gone once it has answered; it leaves the title here.
  const auto typed = std::make_shared<QString>();
  auto* dialog = new JustificatifTitleDialog(typed);
  // Named rather than a temporary: g++ 12 destroys a temporary of a co_await expression twice.
  const QFuture<QVariant> answered = ui::ModalDialog::open(context, dialog)->answer();
  const QVariant answer = co_await answered;
  const QString title = typed->trimmed();
  // Any answer other than exactly true gives nothing, including false or an answer from dismissing
  // the dialog. So does a title that trims to empty, such as "   ".
  if (answer != QVariant(true) || title.isEmpty()) co_return std::nullopt;
  co_return title;
}

// The dialog has no parent. ModalDialog::open takes it into the route.
JustificatifTitleDialog::JustificatifTitleDialog(std::shared_ptr<QString> typed) {
  setFixedWidth(400);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 16);
  column->setSpacing(16);
  column->addWidget(new ui::StyledLabel(QStringLiteral("Nouveau Justificatif"),
                                        {Qt::white, 20, QFont::Bold}, this));
  _titleController = new ui::TextField(titleDecoration(), this);
  _titleController->setMaxLength(FieldLimits::kName);
  connect(_titleController, &ui::TextField::textChanged, this,
          [typed](const QString& text) { *typed = text; });
  column->addWidget(_titleController);

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = new ui::Button(QStringLiteral("Annuler"), ui::ButtonStyle::text(), this);
  connect(cancel, &ui::Button::clicked, this, [this] { closeWith(this, false); });
  actions->addWidget(cancel);
  auto* add = new ui::Button(QStringLiteral("Ajouter"), ui::ButtonStyle::text(), this);
  connect(add, &ui::Button::clicked, this, [this] { closeWith(this, true); });
  actions->addWidget(add);
  column->addLayout(actions);
  // The field comes first in the focus chain, so the route gives it the focus when it opens.
}

// Paints a rounded background with a radius of 16 and no outline. This is what gives the dialog
// its fill.
void JustificatifTitleDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBackground);
  painter.drawRoundedRect(rect(), 16, 16);
}

}  // namespace corvane::app
