#pragma once
// One message for the SnackBarMessenger: text, optional leading icon, optional background
// (the theme's default look when invalid), how long it stays, and an optional action.

#include <QColor>
#include <QString>
#include <chrono>
#include <functional>

namespace corvane::ui {

struct SnackBar {
  QString text;
  QColor background;  // invalid: the theme's snack-bar background and text colour
  std::chrono::milliseconds duration{4000};
  QString actionLabel;                // empty: no action button
  std::function<void()> onAction;     // run when the action is pressed; the message then closes
  QString iconGlyph;                  // empty: no icon before the text
};

}  // namespace corvane::ui
