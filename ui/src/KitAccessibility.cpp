#include "KitAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace corvane::ui {

namespace {

QAccessibleInterface* kitInterface(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("corvane::ui::ProgressCircle"))
    return new QAccessibleWidget(widget, QAccessible::ProgressBar);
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
