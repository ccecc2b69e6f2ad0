#include "pdf/Text.h"

#include <algorithm>

#include "Canvas.h"
#include "FontSet.h"
#include "pdf/WinAnsi.h"

namespace corvane::pdf {

namespace {

// Rounding in the widths must not push a text onto a second line in the box it measured.
constexpr double kWidthTolerance = 1e-6;

class LineBreaker {
 public:
  LineBreaker(const FontSet& fonts, const TextStyle& style, double maxWidth)
      : fonts_(fonts), style_(style), maxWidth_(maxWidth + kWidthTolerance) {}

  QList<QByteArray> paragraph(const QByteArray& text) {
    QList<QByteArray> lines;
    QByteArray current;
    bool started = false;
    for (const QByteArray& word : text.split(' ')) {
      if (started && fits(current + ' ' + word)) {
        current += ' ' + word;
        continue;
      }
      if (started) lines << current;
      current = word;
      started = true;
      breakInsideWord(current, lines);
    }
    lines << current;
    return lines;
  }

 private:
  bool fits(const QByteArray& line) const { return fonts_.width(line, style_) <= maxWidth_; }

  // Moves the whole lines of an over-long word into `lines`, leaving its rest in `word`.
  void breakInsideWord(QByteArray& word, QList<QByteArray>& lines) const {
    while (word.size() > 1 && !fits(word)) {
      qsizetype count = 1;
      while (count < word.size() && fits(word.left(count + 1))) ++count;
      lines << word.left(count);
      word = word.mid(count);
    }
  }

  const FontSet& fonts_;
  const TextStyle& style_;
  double maxWidth_;
};

}  // namespace

Text::Text(const QString& text, TextStyle style, TextAlign align)
    : encoded_(WinAnsi::encode(text)), style_(style), align_(align) {}

QList<QByteArray> Text::lines(const FontSet& fonts, double maxWidth) const {
  QList<QByteArray> lines;
  if (encoded_.isEmpty()) return lines;
  LineBreaker breaker(fonts, style_, maxWidth);
  for (const QByteArray& paragraph : encoded_.split('\n')) lines << breaker.paragraph(paragraph);
  return lines;
}

QSizeF Text::measure(const FontSet& fonts, double maxWidth) const {
  const QList<QByteArray> wrapped = lines(fonts, maxWidth);
  double widest = 0;
  for (const QByteArray& line : wrapped) widest = std::max(widest, fonts.width(line, style_));
  const double width = align_ == TextAlign::Left ? std::min(widest, maxWidth) : maxWidth;
  return QSizeF(width, wrapped.size() * fonts.lineHeight(style_));
}

void Text::draw(Canvas& canvas, const QRectF& box) const {
  const FontSet& fonts = canvas.fonts();
  double top = box.top();
  for (const QByteArray& line : lines(fonts, box.width())) {
    const double spare = box.width() - fonts.width(line, style_);
    double left = box.left();
    if (align_ == TextAlign::Center) left += spare / 2;
    if (align_ == TextAlign::Right) left += spare;
    canvas.text(line, style_, QPointF(left, top));
    top += fonts.lineHeight(style_);
  }
}

}  // namespace corvane::pdf
