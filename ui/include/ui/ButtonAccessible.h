#pragma once
// What a screen reader sees of one of our push buttons (kit buttons, select fields, cards drawn
// as buttons): a control named by its accessible name or else its text, whose press action
// clicks it as the pointer does. While a modal route covers it, it is reported as not showing
// and its press does nothing, since the pointer cannot reach it either. Subclasses give other
// roles (a tab, a choice of a list) and add their own states. GUI thread only.

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace corvane::ui {

class ButtonAccessible : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(QAbstractButton* button, QAccessible::Role role = QAccessible::Button);

  QString text(QAccessible::Text kind) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 protected:
  QAbstractButton* button() const;
  // Enabled and not covered by a modal route.
  bool isReachable() const;
};

}  // namespace corvane::ui
