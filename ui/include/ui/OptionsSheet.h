#pragma once
// A bottom sheet of actions for one item: a title, a subtitle and rows of filled buttons.
// Each button first closes the sheet, then runs its action, so what the action opens (a form,
// a confirmation) comes after the sheet has gone. GUI thread only.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/BottomSheet.h"

namespace corvane::ui {

struct SheetOption {
  QString label;
  QString iconGlyph;
  QColor background;
  std::function<void()> action;
};

class OptionsSheet : public QWidget {
  Q_OBJECT

 public:
  // Buttons of one row share its width.
  static BottomSheet* open(QWidget* context, const QString& title, const QString& subtitle,
                           const QList<QList<SheetOption>>& rows,
                           const BottomSheetOptions& options = {});

 private:
  OptionsSheet(const QString& title, const QString& subtitle,
               const QList<QList<SheetOption>>& rows);
};

}  // namespace corvane::ui
