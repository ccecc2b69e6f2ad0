#pragma once
// How the ledger reads the amounts it keeps as typed, and how it writes the numbers it makes.

#include <QString>

namespace corvane::app {

class LedgerNumbers {
 public:
  LedgerNumbers() = delete;

  // An amount as typed, read as a double: surrounding blanks ignored; an optional sign, then
  // digits with an optional point and fraction (or a point and digits), then an optional
  // exponent; the words "NaN" and "Infinity" with an optional sign. Anything else reads as 0 —
  // a decimal comma, letters, a currency, "nan", "inf", hexadecimal, an empty text.
  static double parseAmount(const QString& text);

  // The shortest text that reads back as the same double: plain decimals with at least one
  // digit after the point for zero and magnitudes in [1e-6, 1e21) (1234.5, 0.0, -12.0, -0.0),
  // exponent notation otherwise (1e+21, 1.5e-7); "NaN", "Infinity", "-Infinity".
  static QString balanceText(double value);

  // Fixed point with exactly two decimals, halves rounded away from zero (1250.00, -12.50);
  // "NaN", "Infinity", "-Infinity"; magnitudes from 1e21 as balanceText writes them.
  static QString twoDecimals(double value);
};

}  // namespace corvane::app
