/*
 * A combo box of fixed text entries, drawn white on transparent by a style sheet, whose pop-up
 * list uses a given background colour.
 */
#include "ui/DropdownMenu.h"

#include <QAbstractItemView>
#include <QSignalBlocker>

#include "StyleSheetColour.h"

namespace corvane::ui {

DropdownMenu::DropdownMenu(const QStringList& entries, const QColor& menuBackground,
                           QWidget* parent)
    : QComboBox(parent) {
  addItems(entries);
  // The box widens to fit its longest entry.
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  setCursor(Qt::PointingHandCursor);
  // The menu colour goes in as %1 through styleSheetColour; the selected row gets a translucent
  // white.
  setStyleSheet(QStringLiteral("QComboBox { color: white; background: transparent; border: none;"
                               " padding: 4px 8px; font-size: 16px; }"
                               "QComboBox QAbstractItemView { background: %1; color: white;"
                               " border: none; selection-background-color: rgba(255,255,255,31);"
                               " outline: 0; }")
                    .arg(styleSheetColour(menuBackground)));
}

void DropdownMenu::showEntry(const QString& entry) {
  // Selects without emitting signals, so code that mirrors a model into the menu does not fire its
  // own change handlers; an entry not in the list makes findText return -1, which clears the
  // selection.
  const QSignalBlocker quiet(this);
  setCurrentIndex(findText(entry));
}

}  // namespace corvane::ui
