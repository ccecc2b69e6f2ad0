/*
 * A widget that paints a BoxDecoration as its background, casts its shadows through a ShadowCaster
 * made only when one is asked for, and can clip its children to its rounded shape. Small panels
 * without a gradient are drawn from a shared image cache, others are painted directly. A
 * decoration change updates shadows, clip and drawing; a resize updates the clip.
 */
#include "ui/GlassPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "DecorationImageCache.h"
#include "ShadowCaster.h"

namespace corvane::ui {

GlassPanel::GlassPanel(const BoxDecoration& decoration, QWidget* parent)
    : QWidget(parent), _decoration(decoration) {
  // Style-sheet backgrounds are off, so only paintEvent draws the panel.
  setAttribute(Qt::WA_StyledBackground, false);
  castShadows();
}

GlassPanel::~GlassPanel() { delete _shadow.data(); }

void GlassPanel::setDecoration(const BoxDecoration& decoration) {
  // An equal decoration returns early and skips the shadow, mask and repaint work.
  if (decoration == _decoration) return;
  _decoration = decoration;
  castShadows();
  updateClipMask();
  update();
}

void GlassPanel::castShadows() {
  // Most panels cast none: the caster, a widget of its own, is made once a shadow is asked for.
  if (!_shadow && _decoration.boxShadow.isEmpty()) return;
  if (!_shadow) _shadow = new ShadowCaster(this);
  // Once made, the caster stays and is given an empty list if the shadows are later removed.
  static_cast<ShadowCaster*>(_shadow.data())
      ->setShadows(_decoration.boxShadow, _decoration.borderRadius);
}

void GlassPanel::setClipsChildren(bool clips) {
  _clipsChildren = clips;
  updateClipMask();
}

void GlassPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (DecorationImageCache::keepsPanel(size(), _decoration)) {
    // The image is made at the widget's device pixel ratio, so it stays sharp on high-density
    // screens.
    painter.drawImage(QPointF(0, 0),
                      DecorationImageCache::image(size(), devicePixelRatioF(), _decoration));
    return;
  }
  _decoration.paint(painter, rect());
}

void GlassPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateClipMask();
}

void GlassPanel::updateClipMask() {
  // No clipping when it is switched off or the corners are square.
  if (!_clipsChildren || _decoration.borderRadius <= 0) {
    clearMask();
    return;
  }
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), _decoration.borderRadius, _decoration.borderRadius);
  // The mask is a pixel region built from the rounded shape's polygon, so clipped edges are not
  // antialiased.
  setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

}  // namespace corvane::ui
