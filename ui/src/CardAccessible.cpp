/*
 * Reports an AnimatedCard to assistive tools as a button whose state passes through ModalBarrier,
 * and whose single press action exists only while ModalBarrier lets the card through.
 */
#include "CardAccessible.h"

#include "ui/AnimatedCard.h"
#include "ui/ModalBarrier.h"

namespace corvane::ui {

CardAccessible::CardAccessible(AnimatedCard* card) : QAccessibleWidget(card, QAccessible::Button) {}

bool CardAccessible::isReachable() const { return ModalBarrier::letsThrough(widget()); }

QAccessible::State CardAccessible::state() const {
  return ModalBarrier::reported(widget(), QAccessibleWidget::state());
}

QStringList CardAccessible::actionNames() const {
  if (!isReachable()) return {};
  return {pressAction()};
}

void CardAccessible::doAction(const QString& actionName) {
  // A press taps the card; any other action name, or a card a modal route covers, does nothing.
  if (actionName == pressAction() && isReachable()) static_cast<AnimatedCard*>(widget())->tap();
}

}  // namespace corvane::ui
