#include "KitAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "AlertAccessible.h"
#include "CardAccessible.h"
#include "NavigatorAccessible.h"
#include "RouteAccessible.h"
#include "ui/AnimatedCard.h"
#include "ui/Announcement.h"
#include "ui/ButtonAccessible.h"
#include "ui/ModalRoute.h"
#include "ui/Navigator.h"

namespace corvane::ui {

namespace {

QAccessibleInterface* kitInterface(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (Announcement::isAlert(widget)) return new AlertAccessible(widget);
  if (className == QLatin1String("corvane::ui::AnimatedCard"))
    return new CardAccessible(static_cast<AnimatedCard*>(widget));
  if (className == QLatin1String("corvane::ui::Navigator"))
    return new NavigatorAccessible(static_cast<Navigator*>(widget));
  // An entry of a picker is one choice of a list: choosing it is its press, and the current
  // one reads as checked.
  if (className == QLatin1String("corvane::ui::PickerRow"))
    return new ButtonAccessible(static_cast<QAbstractButton*>(widget), QAccessible::RadioButton);
  // Our own buttons; Qt's buttons have their interfaces under their own class names.
  if (className == QLatin1String("QAbstractButton"))
    return new ButtonAccessible(static_cast<QAbstractButton*>(widget));
  if (className == QLatin1String("corvane::ui::ProgressCircle"))
    return new QAccessibleWidget(widget, QAccessible::ProgressBar);
  if (className == QLatin1String("corvane::ui::LineChart"))
    return new QAccessibleWidget(widget, QAccessible::Chart);
  if (className == QLatin1String("corvane::ui::IconLabel"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (className == QLatin1String("corvane::ui::ModalRoute"))
    return new RouteAccessible(static_cast<ModalRoute*>(widget));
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
