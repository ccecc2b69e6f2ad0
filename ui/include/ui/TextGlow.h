#pragma once
// A soft glow behind a label's text (a shadow of the text with no offset), painted by the
// label's parent under the label. The blurred image is made once per text, font, size and
// colour and shared by every label that looks the same, so a grid of cards blurs each title
// once instead of at every paint, and the labels need no graphics effect of their own (which
// would make their card draw through an image of itself). GUI thread only.

#include <QColor>
#include <QPointer>

class QLabel;
class QPainter;

namespace corvane::ui {

class TextGlow {
 public:
  TextGlow(QLabel* label, const QColor& colour, qreal blurRadius);

  // Draws the glow with `painter`, which paints the label's parent in its own coordinates.
  void paint(QPainter& painter) const;
  // How far the glow reaches beyond the label on every side.
  int margin() const;

 private:
  QPointer<QLabel> _label;
  QColor _colour;
  qreal _blurRadius;
};

}  // namespace corvane::ui
