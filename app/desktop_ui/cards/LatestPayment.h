#pragma once
// Which of an apartment's payments is its latest, as its card shows it: by year, then by month,
// read from values that may be text or numbers, codes or French month names.

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvane::app {

class LatestPayment {
 public:
  LatestPayment() = delete;

  // The latest payment: the highest year (its annee read as an integer from its text form, 0
  // when it is not one), then the highest month rank (1 to 12 from a code "01".."12" or a French
  // month name, 0 for anything else); the first of equals. Nothing for no payments.
  static std::optional<QVariantMap> of(const QList<QVariantMap>& payments);
  // "mois annee", each by its text form, as the card's status line shows it.
  static QString labelOf(const QVariantMap& payment);
};

}  // namespace corvane::app
