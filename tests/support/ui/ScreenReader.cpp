#include "ScreenReader.h"

#include <QAccessible>
#include <QApplication>

#include <functional>

namespace corvane::test {

QList<QAccessibleInterface*> ScreenReader::reachable(QWidget* root) {
  QList<QAccessibleInterface*> reached;
  const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    if (!node || !node->isValid() || node->state().invisible) return;
    reached.append(node);
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
  };
  const QList<QWidget*> tops = root ? QList<QWidget*>{root} : QApplication::topLevelWidgets();
  for (QWidget* top : tops) walk(QAccessible::queryAccessibleInterface(top));
  return reached;
}

QWidget* ScreenReader::findEditor(const QString& name, QWidget* root) {
  for (QAccessibleInterface* accessible : reachable(root)) {
    if (accessible->text(QAccessible::Name) == name && accessible->editableTextInterface())
      return qobject_cast<QWidget*>(accessible->object());
  }
  return nullptr;
}

bool ScreenReader::write(QWidget* editor, const QString& text) {
  QAccessibleInterface* accessible =
      editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
  if (!accessible || !accessible->editableTextInterface() || !accessible->textInterface())
    return false;
  accessible->editableTextInterface()->replaceText(0, accessible->textInterface()->characterCount(),
                                                   text);
  return true;
}

}  // namespace corvane::test
