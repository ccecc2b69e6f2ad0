#pragma once
// An indeterminate, spinning progress circle. It animates only while visible. Screen readers
// see a progress bar named "Chargement". GUI thread only.

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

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
};

}  // namespace corvane::ui
