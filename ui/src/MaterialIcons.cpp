/*
 * Returns the fixed family name of the icon font.
 */
#include "ui/MaterialIcons.h"

namespace corvane::ui {

QString MaterialIcons::fontFamily() { return QStringLiteral("Material Icons"); }

}  // namespace corvane::ui
