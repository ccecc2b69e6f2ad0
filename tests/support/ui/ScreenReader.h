#pragma once
// What a screen reader reaches, does and hears, for widget tests: the accessibility tree walked
// from the top-level windows through the nodes reported as showing, editable texts found by
// their spoken names and written through their editable-text interface, and the alerts
// announced while it listens. GUI thread only.

#include <QAccessibleInterface>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace corvane::test {

class ScreenReader {
 public:
  ScreenReader() = delete;

  // The nodes reached from `root` (or every top-level window), in tree order.
  static QList<QAccessibleInterface*> reachable(QWidget* root = nullptr);
  // An editable text reached and named `name`.
  static QWidget* findEditor(const QString& name, QWidget* root = nullptr);
  // Replaces the editor's whole text, as a screen reader writes it; false when it has no
  // editable-text interface.
  static bool write(QWidget* editor, const QString& text);

  // Turns the toolkit's accessibility on, as a screen reader does when it starts (until then
  // Qt sends no accessibility update at all), and from now on hears every alert announced.
  // Call before the widgets under test exist: a reader running at start-up sees them so.
  static void listen();
  // The names of the alerts announced since listen() or the last clearHeard(), in order.
  static QStringList heard();
  static void clearHeard();
};

}  // namespace corvane::test
