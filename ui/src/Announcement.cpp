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
}

bool Announcement::isAlert(const QWidget* widget) { return widget->property(kAlert).toBool(); }

void Announcement::announce(QWidget* message) {
  // AT-SPI readers speak an alert as it starts showing; UI Automation hears the alert event.
  QAccessibleEvent event(message, QAccessible::Alert);
  QAccessible::updateAccessibility(&event);
}

}  // namespace corvane::ui
