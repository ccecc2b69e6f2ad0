#include "ui/ButtonAccessible.h"

#include "ui/ModalBarrier.h"

namespace corvane::ui {

ButtonAccessible::ButtonAccessible(QAbstractButton* button, QAccessible::Role role)
    : QAccessibleWidget(button, role) {}

QAbstractButton* ButtonAccessible::button() const {
  return static_cast<QAbstractButton*>(widget());
}

bool ButtonAccessible::isReachable() const { return ModalBarrier::letsThrough(button()); }

QString ButtonAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text();
  return QAccessibleWidget::text(kind);
}

QAccessible::State ButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.pressed = button()->isDown();
  state.checkable = button()->isCheckable();
  state.checked = button()->isChecked();
  return ModalBarrier::reported(button(), state);
}

QStringList ButtonAccessible::actionNames() const {
  if (!isReachable()) return {};
  return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& actionName) {
  if (!isReachable()) return;
  // A click a moment later, as Qt's own buttons do: what the click opens (a file dialog run in
  // its own loop) must not hold up the screen reader's call.
  if (actionName == pressAction()) {
    button()->animateClick();
  } else {
    QAccessibleWidget::doAction(actionName);
  }
}

}  // namespace corvane::ui
