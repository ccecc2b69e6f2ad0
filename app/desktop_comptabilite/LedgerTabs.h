#pragma once
// The two tabs of the accounting screen, "Tableau de Bord" and "Justificatifs", in a rounded
// bar: the selected one blue and bold on a blue pill, the other grey. GUI thread only.

#include <QList>
#include <QWidget>

#include "ui/GlassPanel.h"

namespace corvane::ui {
class Button;
}

namespace corvane::app {

class LedgerTabs : public ui::GlassPanel {
  Q_OBJECT

 public:
  explicit LedgerTabs(QWidget* parent = nullptr);

  int selectedIndex() const { return _selected; }
  void select(int index);

 signals:
  void selected(int index);

 private:
  QList<ui::Button*> _tabs;
  int _selected = 0;
};

}  // namespace corvane::app
