/*
 * Builds bottom-sheet content: a title and subtitle over rows of filled buttons, and open wraps a
 * new sheet in BottomSheet::open. Each click first closes the enclosing modal route, if there is
 * one, and then runs that option's action.
 */
#include "ui/OptionsSheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/Button.h"
#include "ui/StyledLabel.h"

namespace corvane::ui {

OptionsSheet::OptionsSheet(const QString& title, const QString& subtitle,
                           const QList<QList<SheetOption>>& rows) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 4, 24, 24);
  layout->setSpacing(8);
  layout->addWidget(new StyledLabel(title, TextStyle{Qt::white, 20, QFont::Bold}, this));
  layout->addWidget(new StyledLabel(subtitle, TextStyle{QColor(0xB0B0B0), 14, 0}, this));
  layout->addSpacing(16);
  for (const QList<SheetOption>& row : rows) {
    auto* line = new QHBoxLayout();
    line->setSpacing(12);
    for (const SheetOption& option : row) {
      ButtonStyle look = ButtonStyle::filled();
      look.background = option.background;
      look.foreground = Qt::white;
      look.borderRadius = 12;
      look.minimumHeight = 48;
      auto* button = new Button(option.label, look, this);
      button->setIconGlyph(option.iconGlyph);
      // The action is captured by value, so the caller's rows list need not outlive the sheet. The
      // route is closed before the action runs, and an empty action only closes it.
      connect(button, &Button::clicked, this, [this, action = option.action] {
        if (ModalRoute* route = ModalRoute::of(this)) route->close();
        if (action) action();
      });
      // Stretch 1 on every button shares the row's width equally among its options.
      line->addWidget(button, 1);
    }
    layout->addLayout(line);
  }
}

BottomSheet* OptionsSheet::open(QWidget* context, const QString& title, const QString& subtitle,
                                const QList<QList<SheetOption>>& rows,
                                const BottomSheetOptions& options) {
  return BottomSheet::open(context, new OptionsSheet(title, subtitle, rows), options);
}

}  // namespace corvane::ui
