#include "records/Amount.h"

#include <QVarLengthArray>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/Value.h"

namespace corvane::app {

namespace {

// The decimal expansion of a finite double is exact within 1,074 fraction digits, so rounding
// its text never meets a second rounding of the binary value (which is how 1.005, stored as
// 1.00499…, stays 1.00 while the exact half 0.125 becomes 0.13).
std::string exactDecimal(double magnitude) {
  constexpr int kAllFractionDigits = 1100;
  // 309 integer digits at most, the point and the fraction.
  std::array<char, 1500> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                     std::chars_format::fixed, kAllFractionDigits);
  return std::string(buffer.data(), written.ptr);
}

// Adds one to the last digit of `digits` (no point inside), carrying leftwards.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// [sign] digits [. digits] or [sign] . digits, then an optional exponent: what a decimal with a
// point looks like, checked by hand because every receipt of a snapshot goes through it.
bool isDecimal(QStringView text) {
  qsizetype i = 0;
  const auto digitsFrom = [&text, &i] {
    const qsizetype start = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  qsizetype mantissa = digitsFrom();
  if (i < text.size() && text[i] == u'.') {
    ++i;
    mantissa += digitsFrom();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    if (digitsFrom() == 0) return false;
  }
  return i == text.size();
}

std::optional<double> finite(double number) {
  return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// What Qt makes of a decimal whose value lies beyond a double: it refuses an overflow, and an
// underflow to zero is still a number.
std::optional<double> outOfRange(QStringView decimal) {
  bool ok = false;
  const double number = decimal.toDouble(&ok);
  if (!ok && number != 0.0) return std::nullopt;
  return finite(number);
}

std::optional<double> parseText(QStringView text) {
  const QStringView trimmed = text.trimmed();
  if (!isDecimal(trimmed)) return std::nullopt;
  // Every receipt of a snapshot comes through here: a checked decimal is plain ASCII, which
  // from_chars reads without the locale machinery of QString::toDouble.
  QVarLengthArray<char, 64> ascii;
  for (const QChar c : trimmed) {
    if (ascii.isEmpty() && c == u'+') continue;
    ascii.append(static_cast<char>(c.unicode()));
  }
  double number = 0;
  const auto [end, error] = std::from_chars(ascii.cbegin(), ascii.cend(), number);
  if (error == std::errc::result_out_of_range) return outOfRange(trimmed);
  if (error != std::errc() || end != ascii.cend()) return std::nullopt;
  return finite(number);
}

}  // namespace

std::optional<double> Amount::parse(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
      return parseText(*static_cast<const QString*>(value.constData()));
    case QMetaType::Double:
      return finite(value.toDouble());
    default:
      return parseText(platform::textForm(value));
  }
}

double Amount::parseOrZero(const QVariant& value) { return parse(value).value_or(0.0); }

QString Amount::twoDecimals(double amount) {
  if (!std::isfinite(amount)) return QStringLiteral("0.00");
  const std::string exact = exactDecimal(std::fabs(amount));
  const std::size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, 2);
  if (exact.at(point + 3) >= '5') incrementDigits(digits);
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string text = digits.substr(0, digits.size() - 2) + '.' + digits.substr(digits.size() - 2);
  if (amount < 0 && !zero) text.insert(text.begin(), '-');
  return QString::fromStdString(text);
}

}  // namespace corvane::app
