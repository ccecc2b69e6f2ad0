/*
 * Fills its whole rectangle with the page gradient on each paint. WA_OpaquePaintEvent lets Qt skip
 * erasing the area beforehand.
 */
#include "theme/PageBackground.h"

#include <QPainter>

#include "theme/AppTheme.h"

namespace corvane::app {

PageBackground::PageBackground(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageBackground::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AppTheme::pageGradient().toQGradient(rect()));
}

}  // namespace corvane::app
