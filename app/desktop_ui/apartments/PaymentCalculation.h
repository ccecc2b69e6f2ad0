#pragma once
// The payment entry sheet's arithmetic, without a window: the months of a period, the amount
// worked out from an apartment's monthly dues, and the texts derived from the chosen values.

#include <QString>
#include <QVariant>

namespace corvane::app {

class PaymentCalculation {
 public:
  PaymentCalculation() = delete;

  // The calendar months from the start month to the end month, both included; 0 when one of
  // the four is empty or not an integer, and when the end comes before the start.
  static int periodMonths(const QString& mois, const QString& annee, const QString& moisFin,
                          const QString& anneeFin);
  // The amount for type "mois" (the dues; 1500 when there are none, 0 when they do not parse)
  // and for type "periode" (the dues, or 1500 when there are none or they do not parse, times
  // `months`); 0 for any other type.
  static double amount(const QVariant& charges, const QString& type, int months);
  // The amount field's hint for the chosen type.
  static QString amountHint(const QString& type);
  // "Du Janvier 2025 au Juin 2025".
  static QString periodRange(const QString& mois, const QString& annee, const QString& moisFin,
                             const QString& anneeFin);
};

}  // namespace corvane::app
