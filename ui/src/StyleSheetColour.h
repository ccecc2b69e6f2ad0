#pragma once
// A colour as style sheets write it, alpha included: rgba(r,g,b,a).

#include <QColor>
#include <QString>

namespace corvane::ui {

inline QString styleSheetColour(const QColor& colour) {
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}

}  // namespace corvane::ui
