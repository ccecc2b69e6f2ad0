/*
 * Pure functions behind the payment sheet: the month and year codes are parsed as whole numbers
 * into a count of months, the amount comes from an apartment's charges value with 1500 as a
 * fallback, and the hint and range texts follow the type and the chosen codes.
 */
#include "desktop_ui/apartments/PaymentCalculation.h"

#include <optional>

#include "platform/Value.h"
#include "records/Amount.h"
#include "records/Vocabularies.h"

namespace corvane::app {

namespace {

// Used for both types when the charges are absent, and for "periode" also when they do not parse.
constexpr double kDefaultDues = 1500;

std::optional<int> wholeNumber(const QString& text) {
  bool parsed = false;
  const int value = text.toInt(&parsed);
  return parsed ? std::optional<int>(value) : std::nullopt;
}

// No dues means a missing or null value, or one whose text form is empty.
bool hasNoDues(const QVariant& charges) {
  return !charges.isValid() || charges.isNull() || platform::textForm(charges).isEmpty();
}

}  // namespace

int PaymentCalculation::periodMonths(const QString& mois, const QString& annee,
                                     const QString& moisFin, const QString& anneeFin) {
  if (mois.isEmpty() || moisFin.isEmpty() || annee.isEmpty() || anneeFin.isEmpty()) return 0;
  const std::optional<int> startMonth = wholeNumber(mois);
  const std::optional<int> startYear = wholeNumber(annee);
  const std::optional<int> endMonth = wholeNumber(moisFin);
  const std::optional<int> endYear = wholeNumber(anneeFin);
  if (!startMonth || !startYear || !endMonth || !endYear) return 0;
  // Worked example: start 11/2024 and end 2/2025 give 1 × 12 + (2 − 11) + 1 = 4, November to
  // February. The same month as start and end gives 1. The differences are taken in 64 bits.
  const qint64 months =
      (qint64{*endYear} - *startYear) * 12 + (qint64{*endMonth} - *startMonth) + 1;
  return months < 1 ? 0 : static_cast<int>(months);
}

double PaymentCalculation::amount(const QVariant& charges, const QString& type, int months) {
  if (type == QStringLiteral("mois")) {
    return hasNoDues(charges) ? kDefaultDues : Amount::parseOrZero(charges);
  }
  if (type == QStringLiteral("periode")) {
    // Unlike "mois", unparseable dues fall back to the default rather than to zero: charges "800"
    // over 3 months give 2400, and charges that fail to parse over 3 months give 4500.
    const std::optional<double> dues = hasNoDues(charges) ? std::nullopt : Amount::parse(charges);
    return dues.value_or(kDefaultDues) * months;
  }
  return 0;
}

QString PaymentCalculation::amountHint(const QString& type) {
  if (type == QStringLiteral("mois")) return QStringLiteral("Montant de la cotisation mensuelle");
  if (type == QStringLiteral("periode")) return QStringLiteral("Montant calculé selon la période");
  return QStringLiteral("Montant à calculer");
}

QString PaymentCalculation::periodRange(const QString& mois, const QString& annee,
                                        const QString& moisFin, const QString& anneeFin) {
  return QStringLiteral("Du ") + Vocabularies::monthName(mois) + QLatin1Char(' ') + annee +
         QStringLiteral(" au ") + Vocabularies::monthName(moisFin) + QLatin1Char(' ') + anneeFin;
}

}  // namespace corvane::app
