/*
 * Shows the last pushed page in a QStackedLayout that fills its root widget. Pages are tracked by
 * guarded pointers, and removing a page closes the routes opened over it, withdraws it from
 * StillShown and deletes it later. pop() closes the topmost route before it touches any page, and
 * it never removes the only page.
 */
#include "ui/Navigator.h"

#include <QVBoxLayout>

#include "KitAccessibility.h"
#include "ui/ModalRoute.h"
#include "ui/StillShown.h"

namespace corvane::ui {

Navigator::Navigator(QWidget* root) : QWidget(root) {
  KitAccessibility::install();
  // The navigator gives root a zero-margin layout and fills it.
  auto* rootLayout = new QVBoxLayout(root);
  rootLayout->setContentsMargins(0, 0, 0, 0);
  rootLayout->setSpacing(0);
  rootLayout->addWidget(this);
  _stack = new QStackedLayout(this);
  _stack->setContentsMargins(0, 0, 0, 0);
}

Navigator* Navigator::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) return navigator;
  }
  return nullptr;
}

QWidget* Navigator::pageOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    // Inside a route, the page is the one the route was opened from.
    if (auto* route = qobject_cast<const ModalRoute*>(w)) return route->ownerPage();
    auto* navigator = qobject_cast<Navigator*>(w->parentWidget());
    // A page is a direct child of the navigator that the navigator lists.
    if (navigator && navigator->hasPage(w)) return const_cast<QWidget*>(w);
  }
  return nullptr;
}

void Navigator::push(QWidget* page) {
  _pages.append(page);
  _stack->addWidget(page);
  showTop();
}

void Navigator::replace(QWidget* page) {
  QWidget* old = currentPage();
  // Pushing before removing keeps a page on show throughout.
  push(page);
  if (old) removePage(old);
}

void Navigator::pushAndRemoveAll(QWidget* page) {
  // The list is copied before the push, so the new page is not removed with the rest.
  const QList<QPointer<QWidget>> below = _pages;
  push(page);
  for (const QPointer<QWidget>& old : below) {
    if (old) removePage(old);
  }
}

bool Navigator::pop(const QVariant& result) {
  if (ModalRoute* route = ModalRoute::topmostOver(this)) {
    route->close(result);
    return true;
  }
  // The only remaining page is never popped.
  if (_pages.size() < 2) return false;
  removePage(currentPage());
  showTop();
  return true;
}

QWidget* Navigator::currentPage() const { return _pages.isEmpty() ? nullptr : _pages.last(); }

bool Navigator::hasPage(const QWidget* page) const {
  for (const QPointer<QWidget>& p : _pages) {
    if (p == page) return true;
  }
  return false;
}

void Navigator::removePage(QWidget* page) {
  _pages.removeAll(page);
  // Routes opened over the page go with it, answering nothing to whoever awaits them.
  for (ModalRoute* route : ModalRoute::openOver(this)) {
    if (route->ownerPage() == page) route->close();
  }
  StillShown::withdraw(page);
  _stack->removeWidget(page);
  page->hide();
  page->deleteLater();
}

void Navigator::showTop() {
  // Pages already deleted elsewhere are dropped before the top is chosen.
  _pages.removeAll(nullptr);
  QWidget* top = currentPage();
  if (!top) return;
  _stack->setCurrentWidget(top);
  // Open routes stay above the pages, in the order they were opened.
  for (ModalRoute* route : ModalRoute::openOver(this)) route->raise();
  emit currentPageChanged(top);
}

}  // namespace corvane::ui
