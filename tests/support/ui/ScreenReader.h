#pragma once
// What a screen reader reaches and does, for widget tests: the accessibility tree walked from
// the top-level windows through the nodes reported as showing, editable texts found by their
// spoken names and written through their editable-text interface. GUI thread only.

#include <QAccessibleInterface>
#include <QList>
#include <QString>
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
};

}  // namespace corvane::test
