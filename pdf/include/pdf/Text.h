#pragma once
// A text wrapped to the width it is given: at blanks, and inside a word only when the word alone
// is wider than a line. '\n' starts a new line. With `maxLines` above 0 it takes at most that
// many lines, and when the text goes on, the last one ends in "…" within the width; the rest of
// the text is never laid out, however long it is. The text is encoded once, at construction.

#include <QByteArray>
#include <QList>
#include <QString>

#include "pdf/Element.h"
#include "pdf/TextStyle.h"

namespace corvane::pdf {

class Text : public Element {
 public:
  explicit Text(const QString& text, TextStyle style = {}, TextAlign align = TextAlign::Left,
                int maxLines = 0);

  QSizeF measure(const FontSet& fonts, double maxWidth) const override;
  void draw(Canvas& canvas, const QRectF& box) const override;

 private:
  // The encoded lines the text takes at `maxWidth`; an empty text has none.
  QList<QByteArray> lines(const FontSet& fonts, double maxWidth) const;

  QByteArray encoded_;
  TextStyle style_;
  TextAlign align_;
  int maxLines_;
};

}  // namespace corvane::pdf
