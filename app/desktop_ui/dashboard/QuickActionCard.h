#pragma once
// A quick action of the dashboard: a translucent card with the icon badge, "Action Rapide" and
// the title (under it when the card is too narrow for both on one line); a click, Space or a screen
// reader's press runs the action. Named after its title. GUI thread only.

#include <QAbstractButton>
#include <QColor>

class QBoxLayout;
class QLabel;

#include <functional>

namespace corvane::app {

class QuickActionCard : public QAbstractButton {
  Q_OBJECT

 public:
  QuickActionCard(const QString& title, const QString& icon, const QColor& color,
                  std::function<void()> onTap, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // True when the card is too narrow for its texts side by side and shows them one above the
  // other.
  bool textsStacked() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool _hovered = false;
  QBoxLayout* _texts = nullptr;
  QLabel* _hint = nullptr;
  QLabel* _name = nullptr;
};

}  // namespace corvane::app
