#include "ui/ModalDialog.h"

namespace corvane::ui {

ModalDialog::ModalDialog(QWidget* context, QWidget* content, const DialogOptions& options)
    : ModalRoute(context, content, RouteOptions{options.barrierDismissible, options.barrierColor}),
      _inset(options.insetPadding) {}

ModalDialog* ModalDialog::open(QWidget* context, QWidget* content, const DialogOptions& options) {
  auto* dialog = new ModalDialog(context, content, options);
  dialog->showOverHost();
  return dialog;
}

QRect ModalDialog::contentGeometry() const {
  const QRect available = rect().marginsRemoved(_inset);
  QWidget* shown = content();
  if (!shown) return {};
  const QSize hint = shown->sizeHint().expandedTo(shown->minimumSizeHint());
  const int width = qMin(hint.width(), available.width());
  const int wanted = shown->hasHeightForWidth() ? shown->heightForWidth(width) : hint.height();
  const int height = qMin(wanted, available.height());
  return QRect(available.center().x() - width / 2 + 1, available.center().y() - height / 2 + 1,
               width, height);
}

}  // namespace corvane::ui
