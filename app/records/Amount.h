#pragma once
// Amounts as the records hold them: text typed or two-decimal text, or a number after a
// payment's modification. One parser and one formatter for every screen.

#include <QString>
#include <QVariant>

#include <optional>

namespace corvane::app {

class Amount {
 public:
  Amount() = delete;

  // A decimal number with a point (optional sign and exponent, surrounding blanks allowed) read
  // from the value's text form. Nothing for anything else, and for a result that is not finite
  // ("nan", "inf", "1e400").
  static std::optional<double> parse(const QVariant& value);
  // parse(), with 0 for what does not parse.
  static double parseOrZero(const QVariant& value);
  // Exactly two decimals after a point, no grouping; an exact half rounds away from zero
  // (0.125 gives "0.13", -0.125 "-0.13"). A value that rounds to zero prints "0.00".
  static QString twoDecimals(double amount);
};

}  // namespace corvane::app
