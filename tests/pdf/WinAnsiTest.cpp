#include "pdf/WinAnsi.h"

#include <gtest/gtest.h>

namespace corvane::pdf {
namespace {

struct EncodingCase {
  const char* name;
  QString text;
  QByteArray bytes;
};

class WinAnsiTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(WinAnsiTest, EncodesAsTheStandardFontsRead) {
  EXPECT_EQ(WinAnsi::encode(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinAnsiTest,
    testing::Values(
        EncodingCase{"Ascii", QStringLiteral("Montant 12.50"), QByteArrayLiteral("Montant 12.50")},
        EncodingCase{"Latin1Letters", QStringLiteral("éèàçÉ°"),
                     QByteArrayLiteral("\xE9\xE8\xE0\xE7\xC9\xB0")},
        // Not Latin-1: code page 1252 puts these between 0x80 and 0x9F.
        EncodingCase{"QuotesAndSigns", QStringLiteral("’“”œ€…Œ–—"),
                     QByteArrayLiteral("\x92\x93\x94\x9C\x80\x85\x8C\x96\x97")},
        // U+0080-U+009F are control characters, not the code page's letters.
        EncodingCase{"C1ControlsAreReplaced", QString(QChar(0x0092)), QByteArrayLiteral("?")},
        EncodingCase{"OutsideTheCodePage", QStringLiteral("a✓ł"), QByteArrayLiteral("a??")},
        EncodingCase{"SurrogatePairIsOneCharacter", QStringLiteral("x😀y"),
                     QByteArrayLiteral("x?y")},
        EncodingCase{"LineBreaksStayTabIsBlank", QStringLiteral("a\tb\r\nc\nd\x01"),
                     QByteArrayLiteral("a b\nc\nd?")}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::pdf
