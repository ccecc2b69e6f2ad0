/*
 * Returns the input decoration of whichever kit theme is installed now.
 */
#include "ui/InputDecoration.h"

#include "ui/KitTheme.h"

namespace corvane::ui {

InputDecoration InputDecoration::themed() { return KitTheme::current().inputDecoration; }

}  // namespace corvane::ui
