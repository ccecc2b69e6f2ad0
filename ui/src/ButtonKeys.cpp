/*
 * Event filter, parented to the button it watches, that turns Return and Enter presses into
 * clicks.
 */
#include "ui/ButtonKeys.h"

#include <QKeyEvent>

namespace corvane::ui {

ButtonKeys::ButtonKeys(QAbstractButton* button) : QObject(button) {}

void ButtonKeys::install(QAbstractButton* button) {
  button->installEventFilter(new ButtonKeys(button));
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  auto* button = static_cast<QAbstractButton*>(watched);
  // Every Return or Enter press is consumed, even auto-repeats and presses on a disabled button;
  // only a first, non-repeating press on an enabled button clicks, so holding the key gives one
  // click.
  if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && button->isEnabled()) button->click();
  return true;
}

}  // namespace corvane::ui
