#pragma once
// A quick action of the dashboard: a translucent card with the icon badge, "Action Rapide" and
// the title; a click, Space or a screen reader's press runs the action. Named after its title.
// GUI thread only.

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace corvane::app {

class QuickActionCard : public QAbstractButton {
  Q_OBJECT

 public:
  QuickActionCard(const QString& title, const QString& icon, const QColor& color,
                  std::function<void()> onTap, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool _hovered = false;
};

}  // namespace corvane::app
