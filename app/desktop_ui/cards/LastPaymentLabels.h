#pragma once
// The latest-payment labels that the apartment cards of one load have learnt, by apartment id:
// a card made again for an apartment (after a search or a scroll) shows its status at once
// instead of looking it up again. Emptied when a load is applied; an apartment's entry goes when
// a payment is added for it. GUI thread only.

#include <QHash>
#include <QString>

#include <optional>

namespace corvane::app {

class LastPaymentLabels {
 public:
  bool knows(const QString& apartmentId) const { return _labels.contains(apartmentId); }
  // The label learnt for the apartment; nothing when it has no payment or is not known.
  std::optional<QString> label(const QString& apartmentId) const;
  void remember(const QString& apartmentId, const std::optional<QString>& label);
  void forget(const QString& apartmentId) { _labels.remove(apartmentId); }
  void clear() { _labels.clear(); }

 private:
  QHash<QString, std::optional<QString>> _labels;
};

}  // namespace corvane::app
