#pragma once
// The colour and icon of a payment by its type, compared in lower case: "mois" blue with a
// calendar, "periode" orange with a date range, "avance" green with a fast-forward, anything
// else (an absent type included) grey with a payment card.

#include <QColor>
#include <QString>
#include <QVariant>

namespace corvane::app {

class PaymentTypeLook {
 public:
  PaymentTypeLook() = delete;

  static QColor colorFor(const QVariant& type);
  static QString iconFor(const QVariant& type);
};

}  // namespace corvane::app
