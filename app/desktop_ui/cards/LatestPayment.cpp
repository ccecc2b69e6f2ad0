/*
 * Picks an apartment's latest payment by comparing (year, month rank) pairs and builds its "mois
 * annee" label; the pair is read again from the record at every comparison.
 */
#include "desktop_ui/cards/LatestPayment.h"

#include <algorithm>
#include <utility>

#include "platform/Value.h"
#include "records/RecordNames.h"
#include "records/Vocabularies.h"

namespace corvane::app {

namespace {

// Pairs compare the year first and the month only on equal years; a year that does not read as an
// integer counts as 0, so that payment ranks below any with a positive year.
std::pair<int, int> yearThenMonth(const QVariantMap& payment) {
  bool isInteger = false;
  const int year = platform::textForm(payment.value(keys::kAnnee)).toInt(&isInteger);
  return {isInteger ? year : 0,
          Vocabularies::monthRank(platform::textForm(payment.value(keys::kMois)))};
}

}  // namespace

std::optional<QVariantMap> LatestPayment::of(const QList<QVariantMap>& payments) {
  // An empty list gives nothing, before max_element could return the end iterator.
  if (payments.isEmpty()) return std::nullopt;
  // max_element answers the first of several equal maxima.
  return *std::max_element(payments.cbegin(), payments.cend(),
                           [](const QVariantMap& left, const QVariantMap& right) {
                             return yearThenMonth(left) < yearThenMonth(right);
                           });
}

QString LatestPayment::labelOf(const QVariantMap& payment) {
  return platform::textForm(payment.value(keys::kMois)) + QLatin1Char(' ') +
         platform::textForm(payment.value(keys::kAnnee));
}

}  // namespace corvane::app
