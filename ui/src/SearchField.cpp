/*
 * Puts a borderless, unfilled TextField with a search icon inside a glass panel, forwarding its
 * text and focus. The clear action in the suffix is shown only while there is text, and is updated
 * on every text change before textChanged is re-emitted.
 */
#include "ui/SearchField.h"

#include <QHBoxLayout>

#include "ui/IconButton.h"
#include "ui/MaterialIcons.h"
#include "ui/TextField.h"

namespace corvane::ui {

SearchField::SearchField(const QString& hint, const BoxDecoration& panel, QWidget* parent)
    : GlassPanel(panel, parent) {
  InputDecoration look = InputDecoration::themed();
  look.labelText.clear();
  look.hintText = hint;
  look.prefixIcon = MaterialIcons::search;
  look.filled = false;
  look.borderWidth = 0;
  look.focusedBorderWidth = 0;
  look.borderColor = Qt::transparent;
  look.focusedBorderColor = Qt::transparent;
  _field = new TextField(look, this);
  // Clearing goes through the field's own clear, so it also reaches the textChanged handler below.
  _field->setSuffixAction(MaterialIcons::close, QStringLiteral("Effacer"), [this] { clear(); });
  // Hides the clear glyph at first, before any textChanged has fired.
  showClearButtonFor(QString());
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_field);
  // Focus given to the panel passes on to the text field.
  setFocusProxy(_field);
  connect(_field, &TextField::textChanged, this, [this](const QString& text) {
    showClearButtonFor(text);
    emit textChanged(text);
  });
}

QString SearchField::text() const { return _field->text(); }

void SearchField::setText(const QString& text) { _field->setText(text); }

QWidget* SearchField::clearButton() const { return _field->suffixButton(); }

void SearchField::showClearButtonFor(const QString& text) {
  _field->setSuffixGlyph(text.isEmpty() ? QString() : MaterialIcons::close);
}

}  // namespace corvane::ui
