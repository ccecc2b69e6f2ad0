/*
 * Holds one text shared by any number of attached fields, in step both ways; setText ignores an
 * equal text, which ends the field-to-controller-to-field loop.
 */
#include "ui/TextController.h"

#include "ui/TextField.h"

namespace corvane::ui {

void TextController::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  emit textChanged(_text);
}

void TextController::attach(TextField* field) {
  field->setText(_text);
  connect(field, &TextField::textChanged, this, &TextController::setText);
  connect(this, &TextController::textChanged, field, [field](const QString& text) {
    if (field->text() != text) field->setText(text);
  });
}

}  // namespace corvane::ui
