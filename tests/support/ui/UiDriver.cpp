/*
 * Acts on widgets as a user or a screen reader would. Most finders go through shown(), which lists
 * visible widgets of one type under the root or every top-level window, and return the first match
 * in that order; findAccessible uses ScreenReader::reachable instead. Typing focuses the input and
 * moves to its end before the key clicks, and paste reuses that step before Ctrl+V.
 */
#include "UiDriver.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include "ScreenReader.h"
#include "ui/TextField.h"

namespace corvane::test {

namespace {

QList<QWidget*> roots(QWidget* root) {
  if (root) return {root};
  return QApplication::topLevelWidgets();
}

// `root` and its descendants of type T that a user can see now.
template <typename T>
QList<T*> shown(QWidget* root) {
  QList<T*> found;
  for (QWidget* top : roots(root)) {
    if (!top->isVisible()) continue;
    // findChildren returns descendants only, so the top itself is tested here.
    if (auto* self = qobject_cast<T*>(top)) found.append(self);
    for (T* child : top->findChildren<T*>()) {
      // isVisible() is false under any hidden ancestor, so children of a hidden container drop out
      // too.
      if (child->isVisible()) found.append(child);
    }
  }
  return found;
}

}  // namespace

QAbstractButton* UiDriver::findButton(const QString& text, QWidget* root) {
  for (QAbstractButton* button : shown<QAbstractButton>(root)) {
    if (button->text() == text || button->accessibleName() == text) return button;
  }
  return nullptr;
}

QWidget* UiDriver::findAccessible(const QString& name, QWidget* root) {
  for (QAccessibleInterface* accessible : ScreenReader::reachable(root)) {
    // A press action is required as well, so a plain label with the same spoken name never
    // matches.
    if (accessible->text(QAccessible::Name) == name && accessible->actionInterface() &&
        accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction())) {
      return qobject_cast<QWidget*>(accessible->object());
    }
  }
  return nullptr;
}

bool UiDriver::pressAccessibly(QWidget* widget) {
  QAccessibleInterface* accessible =
      widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  if (!accessible || !accessible->actionInterface()) return false;
  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  return true;
}

ui::TextField* UiDriver::findField(const QString& labelOrHint, QWidget* root) {
  for (ui::TextField* field : shown<ui::TextField>(root)) {
    if (field->decoration().labelText == labelOrHint ||
        field->decoration().hintText == labelOrHint) {
      return field;
    }
  }
  return nullptr;
}

QLabel* UiDriver::findLabel(const QString& text, QWidget* root) {
  for (QLabel* label : shown<QLabel>(root)) {
    if (label->text() == text) return label;
  }
  return nullptr;
}

QStringList UiDriver::visibleTexts(QWidget* root) {
  QStringList texts;
  for (QWidget* widget : shown<QWidget>(root)) {
    // Widgets that are neither labels nor buttons, and empty texts, add nothing.
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty())
      texts.append(label->text());
    else if (auto* button = qobject_cast<QAbstractButton*>(widget);
             button && !button->text().isEmpty())
      texts.append(button->text());
  }
  return texts;
}

bool UiDriver::showActive(QWidget* window) {
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

void UiDriver::click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void UiDriver::type(ui::TextField* field, const QString& text) {
  // Without a line edit, the field's input is taken as a plain-text editor.
  if (QLineEdit* edit = field->lineEdit()) return type(edit, text);
  auto* area = qobject_cast<QPlainTextEdit*>(field->input());
  area->setFocus(Qt::MouseFocusReason);
  area->moveCursor(QTextCursor::End);
  QTest::keyClicks(area, text);
}

void UiDriver::type(QLineEdit* edit, const QString& text) {
  edit->setFocus(Qt::MouseFocusReason);
  // end(false) moves the cursor without selecting, so the keys append instead of replacing a
  // selection.
  edit->end(false);
  QTest::keyClicks(edit, text);
}

void UiDriver::paste(ui::TextField* field, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  // Typing nothing just focuses the input and puts the cursor at its end, so the paste lands after
  // the existing text.
  type(field, QString());
  QTest::keyClick(field->input(), Qt::Key_V, Qt::ControlModifier);
}

bool UiDriver::waitUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds timeout) {
  // qWaitFor takes an int count of milliseconds.
  return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
}

bool UiDriver::grabPng(QWidget* widget, const QString& path) {
  return widget->grab().save(path, "PNG");
}

}  // namespace corvane::test
