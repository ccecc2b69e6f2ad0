#pragma once
// A bottom sheet of fixed height for choosing one value: a title and a scrolling list of
// entries, each with its name, an optional icon before it, and a check mark on the entry whose
// value is the current one. A tap on an entry closes the sheet with that entry's value.
// GUI thread only.

#include <QFuture>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace corvane::ui {

struct PickerEntry {
  QVariant value;
  QString label;
  QString iconGlyph;  // empty: none
};

class PickerSheet : public QWidget {
  Q_OBJECT

 public:
  // Answers the chosen entry's value, or an invalid QVariant when the sheet was dismissed.
  static QFuture<QVariant> choose(QWidget* context, const QString& title,
                                  const QList<PickerEntry>& entries, const QVariant& current,
                                  int height);

 private:
  PickerSheet(const QString& title, const QList<PickerEntry>& entries, const QVariant& current);
};

}  // namespace corvane::ui
