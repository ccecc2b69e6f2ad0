/*
 * Gives an alert message the alert role, names an unnamed label after its text, and leaves every
 * other text to the widget's default.
 */
#include "AlertAccessible.h"

#include <QLabel>

namespace corvane::ui {

AlertAccessible::AlertAccessible(QWidget* message)
    : QAccessibleWidget(message, QAccessible::AlertMessage) {}

QString AlertAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
    if (auto* label = qobject_cast<QLabel*>(widget())) return label->text();
  }
  return QAccessibleWidget::text(kind);
}

}  // namespace corvane::ui
