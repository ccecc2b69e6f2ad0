/*
 * Builds the sheet from a spec. Each form field becomes a text field in a scrolling column, tied
 * to the controller the spec points at. The confirm handler closes the sheet first and then runs
 * the spec's callback.
 */
#include "desktop_ui/apartments/ApartmentFormSheet.h"

#include <QVBoxLayout>

#include "ui/InputDecoration.h"
#include "ui/TextController.h"
#include "ui/TextField.h"
#include "ui/TransparentScrollArea.h"

namespace corvane::app {

ApartmentFormSheet::ApartmentFormSheet(FormSheetSpec spec)
    : SheetFrame(spec.title, spec.confirmLabel, spec.confirmStyle), _spec(std::move(spec)) {
  setContent(_buildFields());
  connect(this, &SheetFrame::confirmed, this, [this] {
    // The callback is copied into a local before closing, so running it does not rely on `_spec`
    // once the sheet has closed.
    const std::function<void()> onConfirm = _spec.onConfirm;
    closeSheet();
    if (onConfirm) onConfirm();
  });
}

ui::BottomSheet* ApartmentFormSheet::open(QWidget* context, FormSheetSpec spec) {
  return SheetFrame::open(context, new ApartmentFormSheet(std::move(spec)));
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
    input->setMaxLength(field.maxLength);
    // The controller is owned by the caller and holds the text, so the field opens with what it
    // held.
    field.controller->attach(input);
    layout->addWidget(input);
  }
  // The stretch keeps the fields at the top when they do not fill the sheet.
  layout->addStretch(1);
  scroll->setWidget(column);
  return scroll;
}

}  // namespace corvane::app
