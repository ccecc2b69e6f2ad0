#pragma once
// A card reads as a button named by its card; its press action taps it, unless a modal route
// covers the card.

#include <QAccessibleWidget>

namespace corvane::ui {

class AnimatedCard;

class CardAccessible : public QAccessibleWidget {
 public:
  explicit CardAccessible(AnimatedCard* card);

  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  bool isReachable() const;
};

}  // namespace corvane::ui
