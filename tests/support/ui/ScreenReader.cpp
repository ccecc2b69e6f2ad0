/*
 * Works through Qt's accessibility layer: reachable() walks the tree depth-first from one widget
 * or every top-level window, and findEditor() picks from that walk. listen() switches the
 * platform's accessibility on and installs hear() as the update handler, which adds alert names to
 * one list shared by the whole process; heard() returns a copy and clearHeard() empties it.
 */
#include "ScreenReader.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>

#include <functional>

namespace corvane::test {

namespace {

// A function-local static, so every test in the process sees the same list until clearHeard().
QStringList& heardNames() {
  static QStringList names;
  return names;
}

// A screen reader speaks an alert when the toolkit announces it.
void hear(QAccessibleEvent* event) {
  if (event->type() != QAccessible::Alert) return;
  QAccessibleInterface* said = event->accessibleInterface();
  if (said && said->role() == QAccessible::AlertMessage)
    heardNames().append(said->text(QAccessible::Name));
}

}  // namespace

QList<QAccessibleInterface*> ScreenReader::reachable(QWidget* root) {
  QList<QAccessibleInterface*> reached;
  const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    // An invisible node stops the walk there, so none of its children are reached.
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
    // The name alone is not enough: the node must also offer editable text.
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
  // Replacing from 0 to the character count swaps the whole text; an empty editor simply receives
  // it.
  accessible->editableTextInterface()->replaceText(0, accessible->textInterface()->characterCount(),
                                                   text);
  return true;
}

void ScreenReader::listen() {
  // QAccessible::setActive() only tells the observers; the platform's own switch is what a
  // screen reader's arrival flips, and what every update waits for.
  QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
  QAccessible::installUpdateHandler(&hear);
}

QStringList ScreenReader::heard() { return heardNames(); }

void ScreenReader::clearHeard() { heardNames().clear(); }

}  // namespace corvane::test
