#include "ui/Announcement.h"

#include <QAccessible>

#include "KitAccessibility.h"

namespace corvane::ui {

namespace {

constexpr const char* kAlert = "kitAlert";

}  // namespace

void Announcement::markAsAlert(QWidget* message) {
  KitAccessibility::install();
  message->setProperty(kAlert, true);
  // While a screen reader runs, a label's text set as it is built already made its interface,
  // which would go on reading it as plain text: that one is dropped and made again.
  QAccessibleInterface* earlier = QAccessible::queryAccessibleInterface(message);
  if (earlier && earlier->role() != QAccessible::AlertMessage)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
}

bool Announcement::isAlert(const QWidget* widget) { return widget->property(kAlert).toBool(); }

void Announcement::announce(QWidget* message) {
  // AT-SPI readers speak an alert as it starts showing; UI Automation hears the alert event.
  QAccessibleEvent event(message, QAccessible::Alert);
  QAccessible::updateAccessibility(&event);
}

}  // namespace corvane::ui
