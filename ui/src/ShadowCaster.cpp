/*
 * Renders each shadow as a blurred rounded-box image the size of the target plus a margin wide
 * enough for the farthest-reaching shadow. These images are stacked on a sibling widget just under
 * the target. An event filter on the target calls follow to keep position, size, stacking and
 * visibility in step. The images are rebuilt only when the target's size or the number of shadows
 * changes.
 */
#include "ShadowCaster.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

#include "AlphaBlur.h"

namespace corvane::ui {

ShadowCaster::ShadowCaster(QWidget* target) : QWidget(target->parentWidget()), _target(target) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  target->installEventFilter(this);
  follow();
}

void ShadowCaster::setShadows(const QList<BoxShadow>& shadows, qreal borderRadius) {
  _shadows = shadows;
  _radius = borderRadius;
  _cache.clear();
  follow();
  update();
}

QImage ShadowCaster::renderShadow(const QSize& boxSize, qreal borderRadius, const BoxShadow& shadow,
                                  int margin) {
  // A 100×40 box with margin 20 gives a 140×80 image, with the box at (20, 20) before spread and
  // offset.
  QImage alpha(boxSize + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
  alpha.fill(Qt::transparent);
  {
    QPainter painter(&alpha);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(margin, margin, boxSize.width(), boxSize.height());
    const QRectF grown = box.adjusted(-shadow.spreadRadius, -shadow.spreadRadius,
                                      shadow.spreadRadius, shadow.spreadRadius);
    QPainterPath path;
    // A negative spread can push the radius below zero, so it is clamped.
    const qreal radius = qMax(0.0, borderRadius + shadow.spreadRadius);
    path.addRoundedRect(grown.translated(shadow.offset), radius, radius);
    painter.fillPath(path, Qt::black);
  }
  return AlphaBlur::blurredShape(std::move(alpha), shadow.blurRadius, shadow.color);
}

int ShadowCaster::margin() const {
  qreal widest = 0;
  // The margin is the largest extent among all shadows, rounded up, or 0 when there are none.
  for (const BoxShadow& shadow : _shadows) widest = std::max(widest, shadow.extent());
  return qCeil(widest);
}

void ShadowCaster::follow() {
  if (!_target) return;
  // Shown only while it shares the target's parent, has shadows, and the target is visible within
  // that parent.
  const bool shown = parentWidget() != nullptr && parentWidget() == _target->parentWidget() &&
                     !_shadows.isEmpty() && _target->isVisibleTo(parentWidget());
  if (!shown) {
    hide();
    return;
  }
  const int m = margin();
  setGeometry(_target->geometry().adjusted(-m, -m, m, m));
  stackUnder(_target);
  show();
}

void ShadowCaster::paintEvent(QPaintEvent*) {
  if (!_target || _shadows.isEmpty()) return;
  const int m = margin();
  // setShadows empties the cache, and an empty cache never matches a non-empty shadow list, so the
  // next paint rebuilds it.
  if (_cachedFor != _target->size() || _cache.size() != _shadows.size()) {
    _cache.clear();
    for (const BoxShadow& shadow : _shadows)
      _cache.append(renderShadow(_target->size(), _radius, shadow, m));
    _cachedFor = _target->size();
  }
  // Drawn under the whole box, as the design tools do: a translucent panel shows it through.
  QPainter painter(this);
  for (const QImage& image : _cache) painter.drawImage(0, 0, image);
}

bool ShadowCaster::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _target) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ZOrderChange:
        follow();
        break;
      case QEvent::ParentChange:
        // When the target is moved to another parent, this widget moves with it so it stays a
        // sibling.
        setParent(_target->parentWidget());
        follow();
        break;
      default:
        break;
    }
  }
  // The target's events are only watched and are passed on to the base filter.
  return QWidget::eventFilter(watched, event);
}

}  // namespace corvane::ui
