#include "desktop_ui/payments/PaymentTypeLook.h"

#include "platform/Value.h"
#include "ui/MaterialIcons.h"

namespace corvane::app {

namespace {

struct TypeLook {
  QColor colour;
  QString icon;
};

TypeLook lookOf(const QVariant& type) {
  // An absent type stays absent: it must not match a type whose text form is empty.
  const QString code = type.isNull() ? QString() : platform::textForm(type).toLower();
  if (code == QStringLiteral("mois")) {
    return {QColor::fromRgba(0xFF1E88E5), ui::MaterialIcons::calendarToday};
  }
  if (code == QStringLiteral("periode")) {
    return {QColor::fromRgba(0xFFFB8C00), ui::MaterialIcons::dateRange};
  }
  if (code == QStringLiteral("avance")) {
    return {QColor::fromRgba(0xFF43A047), ui::MaterialIcons::fastForward};
  }
  return {QColor::fromRgba(0xFF757575), ui::MaterialIcons::payment};
}

}  // namespace

QColor PaymentTypeLook::colorFor(const QVariant& type) { return lookOf(type).colour; }

QString PaymentTypeLook::iconFor(const QVariant& type) { return lookOf(type).icon; }

}  // namespace corvane::app
