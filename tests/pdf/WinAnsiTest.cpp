/*
 * Checks WinAnsi::encode against exact byte strings for ASCII, Latin-1 letters, signs the code
 * page puts in its upper range, control characters, characters outside the page, surrogate pairs
 * and line breaks. A second test checks that decode gives back every character encode accepts, and
 * that it marks the bytes the code page leaves empty with "?".
 */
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

// Compares the whole encoded byte array, so an extra or missing byte fails too.
TEST_P(WinAnsiTest, EncodesAsTheStandardFontsRead) {
  EXPECT_EQ(WinAnsi::encode(GetParam().text), GetParam().bytes);
}

// The last case shows that a tab becomes a blank, "\r\n" collapses to a single "\n" and a control
// character becomes "?". A surrogate pair counts as one character and gives a single "?".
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

TEST(WinAnsiDecodeTest, ReadsBackEveryCharacterOfTheCodePageAndMarksItsEmptySlots) {
  // Collects every printable character of the code page: 0x20 to 0x7E, the page's letters from its
  // upper range written out, and 0xA0 to 0xFF. Encoding and decoding them must give the same
  // string back.
  QString everything;
  for (char16_t character = 0x20; character < 0x7F; ++character) everything += QChar(character);
  everything += QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
  for (char16_t character = 0xA0; character <= 0xFF; ++character) everything += QChar(character);
  EXPECT_EQ(WinAnsi::decode(WinAnsi::encode(everything)), everything);
  // "a", the five bytes the code page leaves empty, "b".
  EXPECT_EQ(WinAnsi::decode(QByteArray::fromHex("61818D8F909D62")), QStringLiteral("a?????b"));
}

}  // namespace
}  // namespace corvane::pdf
