/*
 * Converts text between Unicode and the single-byte code page 1252 that the PDF fonts use, one
 * character per byte. Characters with no byte become WinAnsi::kReplacement, and carriage returns
 * are dropped when encoding. Decoding maps each byte back to its character, so encoded lines can
 * be measured by byte and drawn as text.
 */
#include "pdf/WinAnsi.h"

#include <QList>
#include <QStringView>

#include <array>

namespace corvane::pdf {

namespace {

// What 0x80-0x9F hold in code page 1252 (0 where it holds nothing).
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeOne(char32_t character) {
  // Newlines survive encoding so text can later be split into paragraphs; tabs become a single
  // space.
  if (character == U'\n') return '\n';
  if (character == U'\t') return ' ';
  if (character >= 0x20 && character < 0x7F) return static_cast<char>(character);
  // From 0xA0 to 0xFF code page 1252 matches the Unicode code points, so the value is the byte.
  if (character >= 0xA0 && character <= 0xFF) return static_cast<char>(character);
  for (std::size_t index = 0; index < kHighControlRange.size(); ++index) {
    // Slots that hold 0 are skipped, so a character with the value 0 never matches an unassigned
    // byte.
    if (kHighControlRange[index] != 0 && kHighControlRange[index] == character) {
      return static_cast<char>(0x80 + index);
    }
  }
  // Reached by control characters, 0x7F, the code points 0x80 to 0x9F themselves, and anything
  // beyond the code page.
  return WinAnsi::kReplacement;
}

QChar decodeOne(unsigned char byte) {
  // Bytes outside 0x80 to 0x9F decode to the code point of the same value, control bytes included.
  if (byte < 0x80 || byte > 0x9F) return QChar(byte);
  const char32_t character = kHighControlRange[byte - 0x80];
  return character != 0 ? QChar(static_cast<char16_t>(character)) : QChar(WinAnsi::kReplacement);
}

}  // namespace

QByteArray WinAnsi::encode(const QString& text) {
  QByteArray encoded;
  encoded.reserve(text.size());
  // Iterating over UCS-4 makes a surrogate pair one character, so a character outside the BMP
  // gives one replacement byte rather than two.
  for (const char32_t character : QStringView(text).toUcs4()) {
    // Texts typed on Windows end their lines with "\r\n".
    if (character != U'\r') encoded += encodeOne(character);
  }
  return encoded;
}

QString WinAnsi::decode(const QByteArray& encoded) {
  QString text;
  text.reserve(encoded.size());
  for (const char byte : encoded) text += decodeOne(static_cast<unsigned char>(byte));
  return text;
}

}  // namespace corvane::pdf
