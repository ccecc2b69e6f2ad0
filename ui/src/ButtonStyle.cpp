/*
 * Preset button styles, returned as copies of the current theme's styles at call time, so a style
 * taken earlier keeps its colours after the theme changes.
 */
#include "ui/ButtonStyle.h"

#include "ui/KitTheme.h"

namespace corvane::ui {

ButtonStyle ButtonStyle::filled() { return KitTheme::current().filledButton; }
ButtonStyle ButtonStyle::outlined() { return KitTheme::current().outlinedButton; }
ButtonStyle ButtonStyle::text() { return KitTheme::current().textButton; }

}  // namespace corvane::ui
