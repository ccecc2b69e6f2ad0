#pragma once
// One message for the SnackBarMessenger: text, optional leading icon, optional background
// (the theme's default look when invalid), how long it stays, and an optional action.
//
//   SnackBar("Reçu PDF généré avec succès!").withBackground(green).withDuration(5s)
//       .withAction("OUVRIR", [path] { open(path); }).withIcon(MaterialIcons::pictureAsPdf)

#include <QColor>
#include <QString>
#include <chrono>
#include <functional>

namespace corvane::ui {

struct SnackBar {
  QString text;
  QColor background;  // invalid: the theme's snack-bar background and text colour
  std::chrono::milliseconds duration{4000};
  QString actionLabel;             // empty: no action button
  std::function<void()> onAction;  // run when the action is pressed; the message then closes
  QString iconGlyph;               // empty: no icon before the text

  explicit SnackBar(QString message) : text(std::move(message)) {}

  SnackBar& withBackground(const QColor& colour) {
    background = colour;
    return *this;
  }
  SnackBar& withDuration(std::chrono::milliseconds shownFor) {
    duration = shownFor;
    return *this;
  }
  SnackBar& withAction(QString label, std::function<void()> run) {
    actionLabel = std::move(label);
    onAction = std::move(run);
    return *this;
  }
  SnackBar& withIcon(QString glyph) {
    iconGlyph = std::move(glyph);
    return *this;
  }
};

}  // namespace corvane::ui
