#include "desktop_ui/apartments/ApartmentFormSheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "theme/AppPalette.h"
#include "ui/Button.h"
#include "ui/IconButton.h"
#include "ui/InputDecoration.h"
#include "ui/MaterialIcons.h"
#include "ui/ModalRoute.h"
#include "ui/StyledLabel.h"
#include "ui/TextController.h"
#include "ui/TextField.h"
#include "ui/TransparentScrollArea.h"

namespace corvane::app {

ApartmentFormSheet::ApartmentFormSheet(FormSheetSpec spec) : _spec(std::move(spec)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 4, 24, 24);
  layout->setSpacing(16);
  layout->addWidget(_buildTitleRow());
  layout->addWidget(_buildFields(), 1);
  layout->addWidget(_buildButtons());
}

ui::BottomSheet* ApartmentFormSheet::open(QWidget* context, FormSheetSpec spec) {
  ui::BottomSheetOptions options;
  options.heightFactor = 0.8;
  options.background = AppPalette::surface();
  options.topRadius = 20;
  options.maxWidth = 900;
  return ui::BottomSheet::open(context, new ApartmentFormSheet(std::move(spec)), options);
}

QWidget* ApartmentFormSheet::_buildTitleRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::StyledLabel(_spec.title, {Qt::white, 22, QFont::Bold}, row), 1);
  auto* close =
      new ui::IconButton(ui::Icon{ui::MaterialIcons::close, 24, AppPalette::secondaryText()},
                         QStringLiteral("Fermer"), row);
  connect(close, &ui::IconButton::clicked, this, &ApartmentFormSheet::_close);
  layout->addWidget(close);
  return row;
}

QWidget* ApartmentFormSheet::_buildFields() {
  auto* scroll = new ui::TransparentScrollArea(this);
  auto* column = new QWidget(scroll);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 8, 8, 8);
  layout->setSpacing(16);
  for (const FormField& field : _spec.fields) {
    ui::InputDecoration look = ui::InputDecoration::themed();
    look.labelText = field.label;
    look.hintText = field.hint;
    look.prefixIcon = field.iconGlyph;
    look.borderRadius = 12;
    auto* input = new ui::TextField(look, field.lines, column);
    field.controller->attach(input);
    layout->addWidget(input);
  }
  layout->addStretch(1);
  scroll->setWidget(column);
  return scroll;
}

QWidget* ApartmentFormSheet::_buildButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  ui::ButtonStyle cancelLook = ui::ButtonStyle::outlined();
  cancelLook.foreground = AppPalette::secondaryText();
  cancelLook.borderColor = AppPalette::secondaryText();
  cancelLook.borderWidth = 1;
  cancelLook.borderRadius = 12;
  cancelLook.minimumHeight = 48;
  auto* cancel = new ui::Button(QStringLiteral("Annuler"), cancelLook, row);
  connect(cancel, &ui::Button::clicked, this, &ApartmentFormSheet::_close);
  auto* confirm = new ui::Button(_spec.confirmLabel, _spec.confirmStyle, row);
  connect(confirm, &ui::Button::clicked, this, [this] {
    const std::function<void()> onConfirm = _spec.onConfirm;
    _close();
    if (onConfirm) onConfirm();
  });
  layout->addWidget(cancel, 1);
  layout->addWidget(confirm, 1);
  return row;
}

void ApartmentFormSheet::_close() {
  if (ui::ModalRoute* route = ui::ModalRoute::of(this)) route->close();
}

}  // namespace corvane::app
