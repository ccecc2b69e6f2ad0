#pragma once
// Where the main window goes, from the position and size given in units of 96 dots per inch.

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

namespace corvane::host {

// Origin and size each multiplied by dpi / 96 and truncated toward zero.
QRect scaledWindowGeometry(QPoint origin, QSize size, int dpi);

// The screen that holds `point`, else the one nearest to it; null when there is no screen.
// Needs the QGuiApplication.
QScreen* screenNearest(QPoint point);

}  // namespace corvane::host
