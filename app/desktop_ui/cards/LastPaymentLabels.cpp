/*
 * Thin wrappers over the hash of latest-payment labels kept by apartment id.
 */
#include "desktop_ui/cards/LastPaymentLabels.h"

namespace corvane::app {

// Gives an empty optional both for an unknown id and for one remembered with no payment; `knows`
// tells the two apart.
std::optional<QString> LastPaymentLabels::label(const QString& apartmentId) const {
  return _labels.value(apartmentId);
}

void LastPaymentLabels::remember(const QString& apartmentId, const std::optional<QString>& label) {
  _labels.insert(apartmentId, label);
}

}  // namespace corvane::app
