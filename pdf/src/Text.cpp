#include "pdf/Text.h"

#include <algorithm>

#include "Canvas.h"
#include "FontSet.h"
#include "pdf/WinAnsi.h"

namespace corvane::pdf {

namespace {

// Rounding in the widths must not push a text onto a second line in the box it measured.
constexpr double kWidthTolerance = 1e-6;

// The ellipsis of code page 1252.
constexpr char kEllipsis = '\x85';

class LineBreaker {
 public:
  // `maxLines` 0: no limit. Otherwise the breaker stops once it holds one line more than that,
  // which is enough to know that the text goes on.
  LineBreaker(const FontSet& fonts, const TextStyle& style, double maxWidth, int maxLines)
      : fonts_(fonts), style_(style), maxWidth_(maxWidth + kWidthTolerance), maxLines_(maxLines) {}

  bool isFull() const { return maxLines_ > 0 && lines_.size() > maxLines_; }

  void paragraph(const QByteArray& text) {
    QByteArray current;
    bool started = false;
    for (const QByteArray& word : text.split(' ')) {
      if (started && fits(current + ' ' + word)) {
        current += ' ' + word;
        continue;
      }
      if (started) lines_ << current;
      if (isFull()) return;
      current = word;
      started = true;
      breakInsideWord(current);
      if (isFull()) return;
    }
    lines_ << current;
  }

  // The lines, the last one cut with an ellipsis when there were more than the limit.
  QList<QByteArray> takeLines() {
    if (!isFull()) return std::move(lines_);
    lines_.resize(maxLines_);
    QByteArray& last = lines_.last();
    while (!last.isEmpty() && (last.endsWith(' ') || !fits(last + kEllipsis))) last.chop(1);
    last += kEllipsis;
    return std::move(lines_);
  }

 private:
  bool fits(const QByteArray& line) const { return fonts_.width(line, style_) <= maxWidth_; }

  // Moves the whole lines of an over-long word into the lines, leaving its rest in `word`. Each
  // line is measured as it grows, so that a word of any length costs its length once.
  void breakInsideWord(QByteArray& word) {
    qsizetype start = 0;
    while (word.size() - start > 1 && !isFull()) {
      const qsizetype count = fittingPrefix(word, start);
      if (start + count == word.size()) break;
      lines_ << word.mid(start, count);
      start += count;
    }
    word = word.mid(start);
  }

  // How many bytes from `start` fit on one line; at least one.
  qsizetype fittingPrefix(const QByteArray& word, qsizetype start) const {
    double width = 0;
    qsizetype count = 0;
    while (start + count < word.size()) {
      width += fonts_.width(word.mid(start + count, 1), style_);
      if (count > 0 && width > maxWidth_) break;
      ++count;
    }
    return count;
  }

  const FontSet& fonts_;
  const TextStyle& style_;
  double maxWidth_;
  int maxLines_;
  QList<QByteArray> lines_;
};

}  // namespace

Text::Text(const QString& text, TextStyle style, TextAlign align, int maxLines)
    : encoded_(WinAnsi::encode(text)), style_(style), align_(align), maxLines_(maxLines) {}

QList<QByteArray> Text::lines(const FontSet& fonts, double maxWidth) const {
  if (encoded_.isEmpty()) return {};
  LineBreaker breaker(fonts, style_, maxWidth, maxLines_);
  for (const QByteArray& paragraph : encoded_.split('\n')) {
    if (breaker.isFull()) break;
    breaker.paragraph(paragraph);
  }
  return breaker.takeLines();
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
