#pragma once
// The text encoding of the standard fonts: Windows code page 1252, which is Latin-1 except for
// 0x80-0x9F, where it holds ’ “ ” œ € … and their kin.

#include <QByteArray>
#include <QString>

namespace corvane::pdf {

class WinAnsi {
 public:
  // What a character the fonts cannot draw becomes, so that its place stays visible.
  static constexpr char kReplacement = '?';

  // Line breaks stay '\n' ('\r' goes), a tab becomes a blank; other control characters and
  // everything outside the code page become kReplacement (one per character, surrogate pairs
  // included).
  static QByteArray encode(const QString& text);
  // The characters that encoded bytes stand for; a byte the code page leaves empty reads as
  // kReplacement.
  static QString decode(const QByteArray& encoded);
};

}  // namespace corvane::pdf
