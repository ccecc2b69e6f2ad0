/*
 * A modal route whose whole content is a ProgressCircle, placed at its size hint in the centre of
 * the route. The open function builds it and shows it over the host at once.
 */
#include "ui/ProgressDialog.h"

#include <QStyle>

#include "ui/ProgressCircle.h"

namespace corvane::ui {

ProgressDialog::ProgressDialog(QWidget* context)
    : ModalRoute(context, new ProgressCircle(), RouteOptions{false, QColor()}) {}

ProgressDialog* ProgressDialog::open(QWidget* context) {
  auto* dialog = new ProgressDialog(context);
  dialog->showOverHost();
  return dialog;
}

QRect ProgressDialog::contentGeometry() const {
  const QSize size = content() ? content()->sizeHint() : QSize();
  return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, rect());
}

}  // namespace corvane::ui
