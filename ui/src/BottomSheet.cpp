/*
 * Shows a content widget in a sheet pinned to the bottom edge of a ModalRoute, centred and at most
 * maxWidth wide. sheetGeometry picks the sheet's height, contentGeometry places the content below
 * an optional handle strip, and paintEvent draws the rounded-top shape and the handle over what
 * the route itself paints. The options are kept as _sheet, and an invalid background colour is
 * replaced by the current theme's dialog background.
 */
#include "ui/BottomSheet.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/KitTheme.h"

namespace corvane::ui {

namespace {

// Height of the strip at the top of the sheet kept for the handle; contentGeometry starts the
// content below it.
constexpr int kHandleArea = 22;
constexpr QSizeF kHandleSize{32, 4};

}  // namespace

BottomSheet::BottomSheet(QWidget* context, QWidget* content, const BottomSheetOptions& options)
    : ModalRoute(context, content, RouteOptions{options.barrierDismissible, options.barrierColor}),
      _sheet(options) {
  if (!_sheet.background.isValid()) _sheet.background = KitTheme::current().dialogBackground;
}

BottomSheet* BottomSheet::open(QWidget* context, QWidget* content,
                               const BottomSheetOptions& options) {
  auto* sheet = new BottomSheet(context, content, options);
  sheet->showOverHost();
  return sheet;
}

// Example: a route of 800x600 with maxWidth 640 gives width 640 and an x of (800 - 640) / 2 = 80.
QRect BottomSheet::sheetGeometry() const {
  const int width = qMin(rect().width(), _sheet.maxWidth);
  const int handle = _sheet.showHandle ? kHandleArea : 0;
  int height = 0;
  // The height is chosen in order: a positive fixedHeight, else a positive heightFactor of the
  // route's height, else the content's height at the sheet width plus the handle strip; with none
  // of these (no content) it stays 0. Example: heightFactor 0.5 on a 600-pixel route gives 300, so
  // the sheet is (80, 300, 640, 300).
  if (_sheet.fixedHeight > 0) {
    height = _sheet.fixedHeight;
  } else if (_sheet.heightFactor > 0) {
    height = qRound(rect().height() * _sheet.heightFactor);
  } else if (QWidget* shown = content()) {
    const int contentHeight =
        shown->hasHeightForWidth() ? shown->heightForWidth(width) : shown->sizeHint().height();
    height = contentHeight + handle;
  }
  // Clamped so that a tall content or a large fixedHeight never pushes the sheet's top above the
  // route.
  height = qMin(height, rect().height());
  return QRect((rect().width() - width) / 2, rect().height() - height, width, height);
}

QRect BottomSheet::contentGeometry() const {
  const QRect sheet = sheetGeometry();
  const int handle = _sheet.showHandle ? kHandleArea : 0;
  return sheet.adjusted(0, handle, 0, 0);
}

void BottomSheet::paintEvent(QPaintEvent* event) {
  ModalRoute::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF sheet = sheetGeometry();
  // Each top corner is a quadratic curve with the sheet's corner as its control point, so r is how
  // far the curve reaches along both edges; the bottom corners stay square.
  const qreal r = _sheet.topRadius;
  QPainterPath shape;
  shape.moveTo(sheet.bottomLeft());
  shape.lineTo(sheet.left(), sheet.top() + r);
  shape.quadTo(sheet.topLeft(), QPointF(sheet.left() + r, sheet.top()));
  shape.lineTo(sheet.right() - r, sheet.top());
  shape.quadTo(sheet.topRight(), QPointF(sheet.right(), sheet.top() + r));
  shape.lineTo(sheet.bottomRight());
  shape.closeSubpath();
  painter.fillPath(shape, _sheet.background);
  if (_sheet.showHandle) {
    // Centred across the sheet and within the 22-pixel strip: its top sits (22 - 4) / 2 = 9 pixels
    // below the sheet's top.
    const QRectF handle(sheet.center().x() - kHandleSize.width() / 2,
                        sheet.top() + (kHandleArea - kHandleSize.height()) / 2, kHandleSize.width(),
                        kHandleSize.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 77));
    painter.drawRoundedRect(handle, 2, 2);
  }
}

}  // namespace corvane::ui
