/*
 * Fixed lists of month codes, French month names, payment types and payment methods, held in
 * function-local statics built on first use, plus lookups between them. The two month lists share
 * positions, so an index found in one picks the same month in the other, and monthName and
 * monthRank rely on that. The years offered are computed from the given clock on each call.
 */
#include "records/Vocabularies.h"

#include "platform/Clock.h"

namespace corvane::app {

const QStringList& Vocabularies::monthCodes() {
  static const QStringList codes{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                 QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                 QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                 QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
  return codes;
}

const QStringList& Vocabularies::monthNames() {
  static const QStringList names{
      QStringLiteral("Janvier"), QStringLiteral("Février"),  QStringLiteral("Mars"),
      QStringLiteral("Avril"),   QStringLiteral("Mai"),      QStringLiteral("Juin"),
      QStringLiteral("Juillet"), QStringLiteral("Août"),     QStringLiteral("Septembre"),
      QStringLiteral("Octobre"), QStringLiteral("Novembre"), QStringLiteral("Décembre")};
  return names;
}

QString Vocabularies::monthName(const QString& code) {
  const qsizetype index = monthCodes().indexOf(code);
  // indexOf is an exact match, so only the twelve listed codes map to a name; "03" gives index 2
  // and so "Mars".
  return index < 0 ? code : monthNames().at(index);
}

int Vocabularies::monthRank(const QString& codeOrName) {
  qsizetype index = monthCodes().indexOf(codeOrName);
  // A code is tried first, then a name, so either form ranks by its shared position.
  if (index < 0) index = monthNames().indexOf(codeOrName);
  // indexOf gives -1 when neither list matches, so adding 1 turns a miss into 0 and "Novembre"
  // (index 10) into 11.
  return static_cast<int>(index + 1);
}

const QList<Choice>& Vocabularies::paymentTypes() {
  static const QList<Choice> types{{QStringLiteral("mois"), QStringLiteral("Mois unique")},
                                   {QStringLiteral("periode"), QStringLiteral("Période")}};
  return types;
}

QString Vocabularies::paymentTypeName(const QString& code) {
  // Linear search over the types; the first entry whose value matches gives the name.
  for (const Choice& type : paymentTypes()) {
    if (type.value == code) return type.name;
  }
  return code;
}

const QList<Choice>& Vocabularies::paymentMethods() {
  static const QList<Choice> methods{
      {QStringLiteral("Espèces"), QStringLiteral("Espèces")},
      {QStringLiteral("Virement"), QStringLiteral("Virement bancaire")},
      {QStringLiteral("Chèque"), QStringLiteral("Chèque")},
      {QStringLiteral("Carte bancaire"), QStringLiteral("Carte bancaire")},
      {QStringLiteral("Mobile Money"), QStringLiteral("Mobile Money")},
      {QStringLiteral("Autre"), QStringLiteral("Autre")}};
  return methods;
}

QStringList Vocabularies::yearChoices(const platform::Clock& clock) {
  const int currentYear = clock.localDateTime().date().year();
  QStringList years;
  // Ten years in all: a current year Y gives Y-5 through Y+4.
  for (int year = currentYear - 5; year <= currentYear + 4; ++year) {
    // rightJustified pads with leading zeros up to four characters and leaves longer numbers
    // whole.
    years << QString::number(year).rightJustified(4, QLatin1Char('0'));
  }
  return years;
}

}  // namespace corvane::app
