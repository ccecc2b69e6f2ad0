#include "KitAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "ui/AnimatedCard.h"

namespace corvane::ui {

namespace {

// A card reads as a button named by its card; its press action taps it.
class CardAccessible : public QAccessibleWidget {
 public:
  explicit CardAccessible(AnimatedCard* card) : QAccessibleWidget(card, QAccessible::Button) {}

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& actionName) override {
    if (actionName == pressAction()) static_cast<AnimatedCard*>(widget())->tap();
  }
};

QAccessibleInterface* kitInterface(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("corvane::ui::AnimatedCard"))
    return new CardAccessible(static_cast<AnimatedCard*>(widget));
  if (className == QLatin1String("corvane::ui::ProgressCircle"))
    return new QAccessibleWidget(widget, QAccessible::ProgressBar);
  if (className == QLatin1String("corvane::ui::LineChart"))
    return new QAccessibleWidget(widget, QAccessible::Chart);
  if (className == QLatin1String("corvane::ui::IconLabel"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (className == QLatin1String("corvane::ui::ModalDialog") ||
      className == QLatin1String("corvane::ui::ProgressDialog") ||
      className == QLatin1String("corvane::ui::BottomSheet"))
    return new QAccessibleWidget(widget, QAccessible::Dialog);
  return nullptr;
}

}  // namespace

void KitAccessibility::install() {
  static const bool installed = [] {
    QAccessible::installFactory(kitInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace corvane::ui
