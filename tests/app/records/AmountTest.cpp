/*
 * Tests Amount's three helpers. parse accepts only numbers written with a decimal point, as text
 * or as a numeric variant, and returns nullopt for anything else. parseOrZero turns that failure
 * into 0. twoDecimals prints fixed two-decimal text, rounding half away from zero on the value as
 * it is actually stored in binary.
 */
#include <gtest/gtest.h>

#include <QVariant>
#include <QtNumeric>

#include <optional>

#include "records/Amount.h"

namespace corvane::app {
namespace {

struct ParseCase {
  const char* name;
  QVariant value;
  std::optional<double> expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class AmountParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(AmountParseTest, ReadsDecimalsWithAPointAndNothingElse) {
  EXPECT_EQ(Amount::parse(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AmountParseTest,
    testing::Values(ParseCase{"TwoDecimalText", QStringLiteral("1500.00"), 1500.0},
                    ParseCase{"Integer", QStringLiteral("12"), 12.0},
                    ParseCase{"SurroundingBlanks", QStringLiteral(" 7.5 "), 7.5},
                    ParseCase{"Negative", QStringLiteral("-3.25"), -3.25},
                    ParseCase{"PlusSign", QStringLiteral("+5"), 5.0},
                    ParseCase{"LeadingPoint", QStringLiteral(".5"), 0.5},
                    ParseCase{"Exponent", QStringLiteral("1e3"), 1000.0},
                    ParseCase{"StoredDouble", QVariant(1500.0), 1500.0},
                    ParseCase{"StoredInteger", QVariant(qint64{2025}), 2025.0},
                    ParseCase{"Comma", QStringLiteral("12,5"), std::nullopt},
                    ParseCase{"Grouped", QStringLiteral("1 500"), std::nullopt},
                    ParseCase{"Letters", QStringLiteral("abc"), std::nullopt},
                    ParseCase{"Currency", QStringLiteral("15 DH"), std::nullopt},
                    ParseCase{"Empty", QString(), std::nullopt},
                    ParseCase{"Null", QVariant(), std::nullopt},
                    ParseCase{"NotANumber", QStringLiteral("nan"), std::nullopt},
                    ParseCase{"Infinity", QStringLiteral("inf"), std::nullopt},
                    ParseCase{"Overflow", QStringLiteral("1e400"), std::nullopt},
                    ParseCase{"Underflow", QStringLiteral("1e-400"), 0.0},
                    ParseCase{"StoredNotANumber", QVariant(qQNaN()), std::nullopt},
                    ParseCase{"Hexadecimal", QStringLiteral("0x10"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AmountTest, WhatDoesNotParseCountsAsZero) {
  // "douze" does not parse and so becomes 0.0, while valid text passes through.
  EXPECT_EQ(Amount::parseOrZero(QStringLiteral("douze")), 0.0);
  EXPECT_EQ(Amount::parseOrZero(QStringLiteral("12.5")), 12.5);
}

struct FormatCase {
  double amount;
  const char* expected;
};

// FormatCase has no name field, so the expected text serves as the printed label.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.expected; }

class AmountFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(AmountFormatTest, PrintsTwoDecimalsWithHalvesAwayFromZero) {
  EXPECT_EQ(Amount::twoDecimals(GetParam().amount), QString::fromLatin1(GetParam().expected));
}

// 0.125 is exact in binary and rounds away from zero in both signs. 2.675, 1.005 and 9.995 are
// stored just below their halves and round down. 99.999 carries into a new digit. -0.001 prints
// without a minus sign, and 1e20 prints in full without an exponent.
INSTANTIATE_TEST_SUITE_P(Cases, AmountFormatTest,
                         testing::Values(FormatCase{1500, "1500.00"}, FormatCase{0, "0.00"},
                                         FormatCase{0.125, "0.13"}, FormatCase{-0.125, "-0.13"},
                                         FormatCase{2.675, "2.67"},  // stored just below the half
                                         FormatCase{1.005, "1.00"}, FormatCase{0.994, "0.99"},
                                         FormatCase{9.995, "9.99"}, FormatCase{99.999, "100.00"},
                                         FormatCase{-0.001, "0.00"},
                                         FormatCase{1234567.5, "1234567.50"},
                                         FormatCase{1e20, "100000000000000000000.00"}));

}  // namespace
}  // namespace corvane::app
