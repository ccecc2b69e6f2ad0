#pragma once
// Glyphs of the Material Icons font, by code point. Any ligature name of the font
// ("lock_outline") may be used as a glyph too; the constants below are the ones the screens
// use. The font's glyphs are mostly filled: where an outlined variant exists it is named
// `...Outline`; dashboard, apartment, payment, account balance, receipt and settings have none
// in this font, so their idle and selected forms share one glyph.

#include <QString>

namespace corvane::ui {

class MaterialIcons {
 public:
  // The family name the font file registers.
  static QString fontFamily();

  static QString glyph(char16_t codePoint) { return QString(QChar(codePoint)); }

  static inline const QString accountBalance = glyph(0xe84f);
  static inline const QString add = glyph(0xe145);
  static inline const QString addCard = glyph(0xeb86);
  static inline const QString addPhotoAlternate = glyph(0xe43e);
  static inline const QString apartment = glyph(0xea40);
  static inline const QString arrowDropDown = glyph(0xe5c5);
  static inline const QString aspectRatio = glyph(0xe85b);
  static inline const QString brokenImage = glyph(0xe3ad);
  static inline const QString business = glyph(0xe0af);
  static inline const QString calculate = glyph(0xea5f);
  static inline const QString calendarToday = glyph(0xe935);
  static inline const QString category = glyph(0xe574);
  static inline const QString check = glyph(0xe5ca);
  static inline const QString checkCircle = glyph(0xe86c);
  static inline const QString close = glyph(0xe5cd);
  static inline const QString creditCard = glyph(0xe870);
  static inline const QString imageNotSupported = glyph(0xf116);
  static inline const QString dashboard = glyph(0xe871);
  static inline const QString dateRange = glyph(0xe916);
  static inline const QString deleteForever = glyph(0xe92b);
  static inline const QString deleteIcon = glyph(0xe872);
  static inline const QString deleteOutline = glyph(0xe92e);
  static inline const QString domain = glyph(0xe7ee);
  static inline const QString edit = glyph(0xe3c9);
  static inline const QString email = glyph(0xe0be);
  static inline const QString emailOutline = glyph(0xe0e1);  // "mail_outline"
  static inline const QString errorOutline = glyph(0xe001);
  static inline const QString euro = glyph(0xea15);
  static inline const QString euroSymbol = glyph(0xe926);
  static inline const QString fastForward = glyph(0xe01f);
  static inline const QString formatListNumbered = glyph(0xe242);
  static inline const QString history = glyph(0xe889);
  static inline const QString image = glyph(0xe3f4);
  static inline const QString infoOutline = glyph(0xe88f);
  static inline const QString layers = glyph(0xe53b);
  static inline const QString locationCity = glyph(0xe7f1);
  static inline const QString locationOn = glyph(0xe0c8);
  static inline const QString lock = glyph(0xe897);
  static inline const QString lockOutline = glyph(0xe899);
  static inline const QString logout = glyph(0xe9ba);
  static inline const QString moreHoriz = glyph(0xe5d3);
  static inline const QString moreVert = glyph(0xe5d4);
  static inline const QString note = glyph(0xe06f);
  static inline const QString payment = glyph(0xe8a1);
  static inline const QString payments = glyph(0xef63);
  static inline const QString people = glyph(0xe7fb);
  static inline const QString peopleOutline = glyph(0xe7fc);
  static inline const QString person = glyph(0xe7fd);
  static inline const QString personAdd = glyph(0xe7fe);
  static inline const QString personOutline = glyph(0xe7ff);
  static inline const QString phone = glyph(0xe0cd);
  static inline const QString phoneAndroid = glyph(0xe324);
  static inline const QString pictureAsPdf = glyph(0xe415);
  static inline const QString print = glyph(0xe8ad);
  static inline const QString receipt = glyph(0xe8b0);
  static inline const QString receiptLong = glyph(0xef6e);
  static inline const QString refresh = glyph(0xe5d5);
  static inline const QString search = glyph(0xe8b6);
  static inline const QString settings = glyph(0xe8b8);
  static inline const QString shield = glyph(0xe9e0);
  static inline const QString systemUpdate = glyph(0xe62a);
  static inline const QString uploadFile = glyph(0xe9fc);
  static inline const QString visibility = glyph(0xe8f4);
  static inline const QString visibilityOff = glyph(0xe8f5);
};

}  // namespace corvane::ui
