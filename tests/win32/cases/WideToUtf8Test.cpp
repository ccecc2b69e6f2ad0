/*
 * Checks WideToUtf8 against a table: null and empty input give empty text, a surrogate pair
 * becomes one four-byte UTF-8 sequence, and any unpaired surrogate empties the whole result rather
 * than converting part of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommandLineUtf8.h"

namespace corvane::host {
namespace {

struct Conversion {
  const char* name;
  const wchar_t* wide;
  std::string utf8;
};

class WideToUtf8Test : public ::testing::TestWithParam<Conversion> {};

TEST_P(WideToUtf8Test, ConvertsOrGivesEmptyText) {
  EXPECT_EQ(WideToUtf8(GetParam().wide), GetParam().utf8);
}

// The high-surrogate case puts the bad unit between valid letters, so the whole result must be
// empty, not just the bad part.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideToUtf8Test,
    ::testing::Values(Conversion{"Null", nullptr, ""}, Conversion{"Empty", L"", ""},
                      Conversion{"Ascii", L"corvane_desk", "corvane_desk"},
                      Conversion{"Accented", L"R\u00e9sidence \u00e0 Tanger",
                                 "R\xc3\xa9sidence \xc3\xa0 Tanger"},
                      Conversion{"SurrogatePair", L"\xd83d\xde00", "\xf0\x9f\x98\x80"},
                      Conversion{"UnpairedHighSurrogate",
                                 L"ab\xd800"
                                 L"cd",
                                 ""},
                      Conversion{"UnpairedLowSurrogate", L"\xdc00", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::host
