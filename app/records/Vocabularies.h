#pragma once
// The fixed vocabularies of the payment records: month codes and their French names, payment
// type codes, payment methods, and the years a chooser offers.

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::platform {
class Clock;
}

namespace corvane::app {

// A stored value and the name a picker shows for it.
struct Choice {
  QString value;
  QString name;
};

class Vocabularies {
 public:
  Vocabularies() = delete;

  // "01" … "12".
  static const QStringList& monthCodes();
  // "Janvier" … "Décembre", in month order.
  static const QStringList& monthNames();
  // The French name of a month code, or the text itself when it is not one of "01" … "12"
  // (exact match: "3" and "" come back unchanged).
  static QString monthName(const QString& code);
  // 1 … 12 for a month code or a French month name ("Novembre" is 11); 0 for anything else.
  static int monthRank(const QString& codeOrName);

  // "mois" "Mois unique", "periode" "Période": the types a new payment can have.
  static const QList<Choice>& paymentTypes();
  // The name of a payment type code, or the code itself for any other text ("avance" stays).
  static QString paymentTypeName(const QString& code);

  // The stored methods with the names the method picker shows.
  static const QList<Choice>& paymentMethods();

  // The ten years from this year − 5 to this year + 4 by `clock`, as four-digit text.
  static QStringList yearChoices(const platform::Clock& clock);
};

}  // namespace corvane::app
