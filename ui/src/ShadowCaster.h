#pragma once
// Paints the shadows of a rounded box under a widget. It is a sibling placed right below its
// target in the parent, so the shadow can fall outside the target as the design draws it,
// without taking room in the layout. It follows the target's geometry and visibility and never
// takes mouse events. A target without a parent casts no shadow.

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "ui/BoxShadow.h"

namespace corvane::ui {

class ShadowCaster : public QWidget {
  Q_OBJECT

 public:
  explicit ShadowCaster(QWidget* target);

  void setShadows(const QList<BoxShadow>& shadows, qreal borderRadius);
  const QList<BoxShadow>& shadows() const { return _shadows; }

  // A blurred rounded box of `boxSize` drawn in `shadow.color`, with `margin` pixels around it.
  static QImage renderShadow(const QSize& boxSize, qreal borderRadius, const BoxShadow& shadow,
                             int margin);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int margin() const;
  void follow();

  QPointer<QWidget> _target;
  QList<BoxShadow> _shadows;
  qreal _radius = 0;
  QList<QImage> _cache;
  QSize _cachedFor;
};

}  // namespace corvane::ui
