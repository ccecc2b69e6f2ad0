#pragma once
// One section row of the shell's sidebar: icon, title and subtitle. Selected, it shows the
// filled icon in the cyan accent, a primary-blue tint and border and a glowing dot; the tint
// changes in 200 ms. It lights up faintly under the mouse. A click, Space, Enter or a screen
// reader's press action emits clicked(); the shell decides the selection (screen readers see a
// tab named after the title, selected while its section is shown). GUI thread only.

#include <QAbstractButton>
#include <QVariantAnimation>

#include "desktop_ui/NavigationItem.h"

class QLabel;

namespace corvane::ui {
class IconLabel;
}

namespace corvane::app {

class NavigationRow : public QAbstractButton {
  Q_OBJECT

 public:
  explicit NavigationRow(const NavigationItem& item, QWidget* parent = nullptr);

  // `animated` false shows the new look at once (a row's first look).
  void setSelected(bool selected, bool animated = true);
  bool isSelected() const { return isChecked(); }
  const QString& subtitle() const { return _item.subtitle; }
  // How far the selected look is drawn: 0 idle, 1 selected; in between while it changes.
  qreal selectionAmount() const { return _selectionAmount; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void applyLook();

  NavigationItem _item;
  ui::IconLabel* _icon = nullptr;
  QLabel* _title = nullptr;
  QLabel* _subtitle = nullptr;
  qreal _selectionAmount = 0;
  bool _hovered = false;
  QVariantAnimation _tint;
};

}  // namespace corvane::app
