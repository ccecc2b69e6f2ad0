/*
 * Reads a Qt screen's logical DPI for the host.
 */
#include <QScreen>
#include <QtMath>

#include "engine/EngineViewController.h"

namespace corvane::engine {

int monitorDpi(NativeMonitor monitor) {
  const auto* screen = static_cast<const QScreen*>(monitor);
  // A null monitor falls back to the 96-DPI baseline.
  if (!screen) return 96;
  // Rounded, e.g. 119.6 becomes 120.
  return qRound(screen->logicalDotsPerInch());
}

}  // namespace corvane::engine
