#pragma once
// A spinning progress circle, or, once given a fraction, an arc that fills as the work goes
// on. It animates only while visible. Screen readers
// see a progress bar named "Chargement". GUI thread only.

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>

namespace corvane::ui {

class ProgressCircle : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressCircle(QWidget* parent = nullptr);

  void setColor(const QColor& color);
  QColor color() const { return _color; }
  void setDiameter(int diameter);
  void setStrokeWidth(qreal width);
  bool isAnimating() const;
  // From 0 to 1; the circle stops turning and shows it.
  void setFraction(qreal fraction);
  std::optional<qreal> fraction() const { return _fraction; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QColor _color;
  int _diameter = 36;
  qreal _strokeWidth = 4;
  QVariantAnimation _spin;
  std::optional<qreal> _fraction;
};

}  // namespace corvane::ui
