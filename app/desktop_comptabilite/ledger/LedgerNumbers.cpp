#include "desktop_comptabilite/ledger/LedgerNumbers.h"

#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace corvane::app {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The digits of an unsigned number that the amount rule accepts, taken apart.
struct DecimalParts {
  std::string integer;
  std::string fraction;
  bool exponentNegative = false;
  std::string exponent;
};

std::string asciiRun(QStringView text, qsizetype& at) {
  std::string digits;
  while (at < text.size() && isAsciiDigit(text[at])) digits.push_back(char(text[at++].unicode()));
  return digits;
}

bool splitDecimal(QStringView text, DecimalParts& parts) {
  qsizetype at = 0;
  parts.integer = asciiRun(text, at);
  if (at < text.size() && text[at] == u'.') {
    ++at;
    parts.fraction = asciiRun(text, at);
  }
  if (parts.integer.empty() && parts.fraction.empty()) return false;
  if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
    ++at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
      parts.exponentNegative = text[at] == u'-';
      ++at;
    }
    parts.exponent = asciiRun(text, at);
    if (parts.exponent.empty()) return false;
  }
  return at == text.size();
}

// Whether a value too large or too small for a double overflows (rather than underflows): the
// position of its first significant digit relative to the point, moved by the exponent.
bool overflows(const DecimalParts& parts) {
  const auto firstSignificant = parts.integer.find_first_not_of('0');
  long long position = 0;
  if (firstSignificant != std::string::npos) {
    position = static_cast<long long>(parts.integer.size() - firstSignificant);
  } else {
    position = -static_cast<long long>(parts.fraction.find_first_not_of('0'));
  }
  // Saturated: an exponent of any length only needs its sign and size.
  long long exponent = 0;
  for (char digit : parts.exponent) {
    exponent = exponent * 10 + (digit - '0');
    if (exponent > 1'000'000) break;
  }
  return position + (parts.exponentNegative ? -exponent : exponent) > 0;
}

double decimalValue(const DecimalParts& parts) {
  const std::string text = (parts.integer.empty() ? "0" : parts.integer) + "." +
                           (parts.fraction.empty() ? "0" : parts.fraction) + "e" +
                           (parts.exponentNegative ? "-" : "") +
                           (parts.exponent.empty() ? "0" : parts.exponent);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return overflows(parts) ? kInfinity : 0.0;
  return value;
}

std::string charsOf(double value, std::chars_format format, int precision = -1) {
  char buffer[400];
  const auto result = precision < 0
                          ? std::to_chars(buffer, buffer + sizeof buffer, value, format)
                          : std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

// Adds one unit of the last place to a decimal text of digits and one point.
std::string incrementLastPlace(std::string digits) {
  for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
    if (*at == '.') continue;
    if (*at != '9') {
      ++*at;
      return digits;
    }
    *at = '0';
  }
  return "1" + digits;
}

}  // namespace

double LedgerNumbers::parseAmount(const QString& text) {
  const QString trimmed = text.trimmed();
  QStringView rest(trimmed);
  bool negative = false;
  if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
    negative = rest.front() == u'-';
    rest = rest.mid(1);
  }
  if (rest == u"NaN") return std::numeric_limits<double>::quiet_NaN();
  if (rest == u"Infinity") return negative ? -kInfinity : kInfinity;
  DecimalParts parts;
  if (!splitDecimal(rest, parts)) return 0.0;
  const double magnitude = decimalValue(parts);
  return negative ? -magnitude : magnitude;
}

QString LedgerNumbers::balanceText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value))
    return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  const QString sign = std::signbit(value) ? QStringLiteral("-") : QString();
  if (value == 0) return sign + QStringLiteral("0.0");

  // The shortest round-trip digits, as d.ddde±x.
  const std::string scientific = charsOf(std::fabs(value), std::chars_format::scientific);
  const auto e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int exponent = std::stoi(scientific.substr(e + 1));
  const int count = static_cast<int>(digits.size());
  const int point = exponent + 1;  // digits before the decimal point

  std::string text;
  if (count <= point && point <= 21) {
    text = digits + std::string(point - count, '0') + ".0";
  } else if (0 < point && point <= 21) {
    text = digits.substr(0, point) + "." + digits.substr(point);
  } else if (-6 < point && point <= 0) {
    text = "0." + std::string(-point, '0') + digits;
  } else {
    text = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : std::string()) + "e" +
           (exponent >= 0 ? "+" : "-") + std::to_string(std::abs(exponent));
  }
  return sign + QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString LedgerNumbers::twoDecimals(double value) {
  if (std::isnan(value) || std::isinf(value) || std::fabs(value) >= 1e21) return balanceText(value);
  // Below 1e21 a double's exact decimal expansion has fewer than 80 places, so this text is
  // exact and the cents are rounded on the value itself: halves away from zero, as a cashier
  // would, and 2.675 (stored a hair below) down.
  std::string exact = charsOf(std::fabs(value), std::chars_format::fixed, 80);
  const auto point = exact.find('.');
  const bool roundsUp = exact[point + 3] >= '5';
  exact.resize(point + 3);
  if (roundsUp) exact = incrementLastPlace(exact);
  const QString sign = value < 0 ? QStringLiteral("-") : QString();
  return sign + QString::fromLatin1(exact.data(), qsizetype(exact.size()));
}

}  // namespace corvane::app
