/*
 * Table-driven checks of LedgerNumbers' three text conversions: parseAmount reading typed text as
 * a double, balanceText writing a value as its shortest round-trip text, and twoDecimals
 * formatting with two fixed decimals. Each suite is a parameterized fixture instantiated from a
 * Values table, so every row runs and fails as its own test. BalanceText also feeds its output
 * back through parseAmount, which ties the two conversions together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "desktop_comptabilite/ledger/LedgerNumbers.h"

namespace corvane::app {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct AmountCase {
  const char* typed;
  double expected;
};

class AmountRule : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountRule, ReadsTheTypedText) {
  const double read = LedgerNumbers::parseAmount(QString::fromUtf8(GetParam().typed));
  // NaN never equals itself, so NaN rows are checked with isnan.
  if (std::isnan(GetParam().expected)) {
    EXPECT_TRUE(std::isnan(read)) << read;
  } else {
    EXPECT_EQ(read, GetParam().expected);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is compared separately; the "-0" row
    // needs -0.0.
    EXPECT_EQ(std::signbit(read), std::signbit(GetParam().expected));
  }
}

// Per the table, only a dot separates decimals; NaN and Infinity are read only in that exact case
// and with an optional sign; rejected text reads as 0, not NaN; 1e400 overflows to infinity and
// 1e-400 underflows to 0; a 30-digit number rounds to the nearest double.
INSTANTIATE_TEST_SUITE_P(
    Table, AmountRule,
    testing::Values(AmountCase{" 12.5 ", 12.5}, AmountCase{"\t1500\n", 1500},
                    AmountCase{"12,50", 0}, AmountCase{"NaN", kNaN}, AmountCase{"-NaN", kNaN},
                    AmountCase{"nan", 0}, AmountCase{"inf", 0}, AmountCase{"Infinity", kInf},
                    AmountCase{"+Infinity", kInf}, AmountCase{"-Infinity", -kInf},
                    AmountCase{"infinity", 0}, AmountCase{"1e3", 1000}, AmountCase{"1E+3", 1000},
                    AmountCase{"2.5e-1", 0.25}, AmountCase{".5", 0.5}, AmountCase{"5.", 5},
                    AmountCase{"-.5", -0.5}, AmountCase{"+7", 7}, AmountCase{"-0", -0.0},
                    AmountCase{"0x10", 0}, AmountCase{"", 0}, AmountCase{"   ", 0},
                    AmountCase{".", 0}, AmountCase{"1e", 0}, AmountCase{"e3", 0},
                    AmountCase{"12 DH", 0}, AmountCase{"1 000", 0}, AmountCase{"--1", 0},
                    AmountCase{"١٢", 0}, AmountCase{"0.1", 0.1}, AmountCase{"1e400", kInf},
                    AmountCase{"-1e400", -kInf}, AmountCase{"1e-400", 0},
                    AmountCase{"0.000e99999999999999", 0},
                    AmountCase{"123456789012345678901234567890", 1.2345678901234568e29}));

struct TextCase {
  double value;
  const char* expected;
};

class BalanceText : public testing::TestWithParam<TextCase> {};

TEST_P(BalanceText, IsTheShortestRoundTripText) {
  const QString text = LedgerNumbers::balanceText(GetParam().value);
  EXPECT_EQ(text, QString::fromLatin1(GetParam().expected));
  const double back = LedgerNumbers::parseAmount(text);
  // The round trip is skipped for NaN, which never compares equal.
  if (!std::isnan(GetParam().value)) EXPECT_EQ(back, GetParam().value);
}

// Whole values keep a ".0" (-12 gives "-12.0"); exponent form starts at 1e21 and below 1e-6, so
// 1e-6 is "0.000001" but 1.5e-7 is "1.5e-7"; positive exponents carry a "+".
INSTANTIATE_TEST_SUITE_P(Table, BalanceText,
                         testing::Values(TextCase{1234.5, "1234.5"}, TextCase{0.0, "0.0"},
                                         TextCase{-12, "-12.0"}, TextCase{-0.0, "-0.0"},
                                         TextCase{0.1 + 0.2, "0.30000000000000004"},
                                         TextCase{1e6, "1000000.0"}, TextCase{1e21, "1e+21"},
                                         TextCase{1.23e20, "123000000000000000000.0"},
                                         TextCase{1e-6, "0.000001"}, TextCase{1.5e-7, "1.5e-7"},
                                         TextCase{1e-7, "1e-7"}, TextCase{-2.5e25, "-2.5e+25"},
                                         TextCase{0.5, "0.5"}, TextCase{kNaN, "NaN"},
                                         TextCase{kInf, "Infinity"}, TextCase{-kInf, "-Infinity"}));

class TwoDecimals : public testing::TestWithParam<TextCase> {};

TEST_P(TwoDecimals, IsFixedPointWithTwoDecimals) {
  EXPECT_EQ(LedgerNumbers::twoDecimals(GetParam().value), QString::fromLatin1(GetParam().expected));
}

// Rounding follows the stored binary value: 2.675 and 1.005 lie just below their halves and round
// down, while the exact 0.125 goes to "0.13" and -0.125 to "-0.13"; -0.0 prints without a sign,
// and 1e21 falls back to exponent form.
INSTANTIATE_TEST_SUITE_P(Table, TwoDecimals,
                         testing::Values(TextCase{1250, "1250.00"}, TextCase{-12.5, "-12.50"},
                                         TextCase{0, "0.00"}, TextCase{-0.0, "0.00"},
                                         TextCase{0.125, "0.13"}, TextCase{-0.125, "-0.13"},
                                         TextCase{2.675, "2.67"}, TextCase{999.995, "1000.00"},
                                         TextCase{1.005, "1.00"}, TextCase{9.995, "9.99"},
                                         TextCase{99.875, "99.88"}, TextCase{0.1 + 0.2, "0.30"},
                                         TextCase{1234567.891, "1234567.89"},
                                         TextCase{1e21, "1e+21"}, TextCase{kNaN, "NaN"},
                                         TextCase{kInf, "Infinity"}, TextCase{-kInf, "-Infinity"}));

}  // namespace
}  // namespace corvane::app
