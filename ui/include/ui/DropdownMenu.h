#pragma once
// A borderless drop-down menu showing the chosen entry in white, whose list opens on the given
// background. Screen readers see a combo box named by the entry it shows and can open it or
// pick an entry. GUI thread only.

#include <QColor>
#include <QComboBox>
#include <QStringList>

namespace corvane::ui {

class DropdownMenu : public QComboBox {
  Q_OBJECT

 public:
  DropdownMenu(const QStringList& entries, const QColor& menuBackground, QWidget* parent = nullptr);

  // Shows `entry` without announcing a choice (activated() is the user's choice).
  void showEntry(const QString& entry);
};

}  // namespace corvane::ui
