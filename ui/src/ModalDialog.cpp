/*
 * A modal route that centres its content inside the route's rect minus the inset padding. The
 * content is sized from its own hints and bounded by the room available, and open() creates a
 * dialog and shows it over its host at once.
 */
#include "ui/ModalDialog.h"

#include <QStyle>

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
  // The size starts from the size hint, is raised to the minimum size hint and the minimum size,
  // and is then capped at the maximum size.
  const QSize hint = shown->sizeHint()
                         .expandedTo(shown->minimumSizeHint())
                         .expandedTo(shown->minimumSize())
                         .boundedTo(shown->maximumSize());
  const int width = qMin(hint.width(), available.width());
  // Height-for-width content is asked for its height at the chosen width, for example
  // heightForWidth(300) when the width is capped at 300. That height is then capped at the height
  // available.
  const int wanted = shown->hasHeightForWidth() ? shown->heightForWidth(width) : hint.height();
  const QSize size(width, qMin(wanted, available.height()));
  return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
}

}  // namespace corvane::ui
