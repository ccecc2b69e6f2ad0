/*
 * Gives a modal route the Dialog role with the modal state always set. Its name is found in order:
 * the route's accessible name, then the content's, then the text of the first non-empty label
 * visible within the content.
 */
#include "RouteAccessible.h"

#include <QLabel>

#include "ui/ModalRoute.h"

namespace corvane::ui {

RouteAccessible::RouteAccessible(ModalRoute* route)
    : QAccessibleWidget(route, QAccessible::Dialog) {}

QString RouteAccessible::title() const {
  auto* route = static_cast<ModalRoute*>(widget());
  if (!route->accessibleName().isEmpty()) return route->accessibleName();
  QWidget* content = route->content();
  if (!content) return {};
  if (!content->accessibleName().isEmpty()) return content->accessibleName();
  // findChildren searches all descendants. Labels hidden within the content are skipped, and if
  // none is found the name stays empty.
  for (QLabel* label : content->findChildren<QLabel*>()) {
    if (label->isVisibleTo(content) && !label->text().isEmpty()) return label->text();
  }
  return {};
}

QString RouteAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name) return title();
  return QAccessibleWidget::text(kind);
}

QAccessible::State RouteAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.modal = true;
  return state;
}

}  // namespace corvane::ui
