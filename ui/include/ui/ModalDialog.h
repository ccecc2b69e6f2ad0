#pragma once
// A dialog: its content widget centred over the dimmed barrier, at the content's size hint,
// kept inside the window with `insetPadding`. The content draws its own frame (a GlassPanel,
// an AlertDialog). GUI thread only.

#include <QMargins>

#include "ui/ModalRoute.h"

namespace corvane::ui {

struct DialogOptions {
  DialogOptions() = default;
  explicit DialogOptions(bool dismissible) : barrierDismissible(dismissible) {}

  bool barrierDismissible = true;
  QColor barrierColor;  // invalid: the theme's
  QMargins insetPadding{40, 24, 40, 24};
};

class ModalDialog : public ModalRoute {
  Q_OBJECT

 public:
  // Opens `content` over `context`'s window and returns the open dialog; await answer().
  static ModalDialog* open(QWidget* context, QWidget* content, const DialogOptions& options = {});

 protected:
  QRect contentGeometry() const override;

 private:
  ModalDialog(QWidget* context, QWidget* content, const DialogOptions& options);
  QMargins _inset;
};

}  // namespace corvane::ui
