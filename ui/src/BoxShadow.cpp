/*
 * Gives how far a shadow can reach past its box: blur plus spread plus the larger offset axis,
 * never below zero.
 */
#include "ui/BoxShadow.h"

#include <QtMath>
#include <algorithm>

namespace corvane::ui {

qreal BoxShadow::extent() const {
  return std::max(0.0, blurRadius + spreadRadius + std::max(qAbs(offset.x()), qAbs(offset.y())));
}

}  // namespace corvane::ui
