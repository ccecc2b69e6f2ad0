/*
 * A QLabel whose font and colour a TextStyle sets once, at construction.
 */
#include "ui/StyledLabel.h"

namespace corvane::ui {

StyledLabel::StyledLabel(const QString& text, const TextStyle& style, QWidget* parent)
    : QLabel(text, parent) {
  style.applyTo(this);
}

}  // namespace corvane::ui
