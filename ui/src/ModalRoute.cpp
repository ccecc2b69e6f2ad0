/*
 * A full-size barrier over the nearest Navigator, or over the window when there is none, that
 * holds dialog content. It paints the barrier colour, swallows clicks and keys, and keeps Tab
 * among its own controls. Every route joins a global list in opening order, which openOver and
 * topmostOver read. close() answers a future, emits closed, hands focus back and deletes the route
 * later, while a route destroyed without closing answers an empty QVariant. Resizes of the host
 * and layout requests from the content keep both geometries current.
 */
#include "ui/ModalRoute.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "KitAccessibility.h"
#include "ui/KitTheme.h"
#include "ui/Navigator.h"
#include "ui/StillShown.h"

namespace corvane::ui {

namespace {

// Open routes in the order they were opened; the GUI thread is the only user.
QList<QPointer<ModalRoute>>& openRoutes() {
  // QPointer entries become null once their route is deleted, so every reader checks them.
  static QList<QPointer<ModalRoute>> routes;
  return routes;
}

QWidget* hostFor(QWidget* context) {
  if (Navigator* navigator = Navigator::of(context)) return navigator;
  return context->window();
}

bool isInside(const QWidget* widget, const QWidget* ancestor) {
  return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

}  // namespace

// Focus is captured before the route takes it, so close() can hand it back.
ModalRoute::ModalRoute(QWidget* context, QWidget* content, const RouteOptions& options)
    : QWidget(hostFor(context)),
      _options(options),
      _content(content),
      _ownerPage(Navigator::pageOf(context)),
      _previousFocus(QApplication::focusWidget()) {
  KitAccessibility::install();
  // An invalid colour means none was chosen, so the theme's barrier colour is used instead.
  if (!_options.barrierColor.isValid()) _options.barrierColor = KitTheme::current().barrierColor;
  setFocusPolicy(Qt::StrongFocus);
  content->setParent(this);
  content->installEventFilter(this);
  // Watching the host lets the route follow its resizes.
  parentWidget()->installEventFilter(this);
  _promise.start();
  // The future exists from construction, so callers can await the answer before the route is
  // shown.
  _answer = _promise.future();
  openRoutes().append(this);
}

ModalRoute::~ModalRoute() {
  openRoutes().removeAll(this);
  // Also prunes entries nulled by routes deleted without closing.
  openRoutes().removeAll(nullptr);
  // A route deleted without close() still finishes its future, with an empty answer.
  if (!_closed) {
    _promise.addResult(QVariant());
    _promise.finish();
  }
}

void ModalRoute::showOverHost() {
  // The route covers the host before placing content, because contentGeometry works within the
  // route's own rect.
  setGeometry(parentWidget()->rect());
  placeContent();
  show();
  raise();
  // Messages stay readable and their actions pressable above whatever opens over the page.
  for (QObject* sibling : parentWidget()->children()) {
    auto* overlay = qobject_cast<QWidget*>(sibling);
    if (overlay && overlay->property("kitOverlay").toBool()) overlay->raise();
  }
  _content->show();
  // The content is shown first, because focusContent only picks widgets visible to the route.
  focusContent();
}

void ModalRoute::close(const QVariant& answer) {
  // Repeat calls do nothing, so the future gets one result and closed fires once.
  if (_closed) return;
  _closed = true;
  // The route leaves the list at once, so topmostOver stops finding it before it is deleted.
  openRoutes().removeAll(this);
  hide();
  // Focus goes back only if the earlier focus widget still exists and is visible.
  if (_previousFocus && _previousFocus->isVisible()) _previousFocus->setFocus(Qt::OtherFocusReason);
  _promise.addResult(answer);
  _promise.finish();
  emit closed(answer);
  StillShown::withdraw(this);
  deleteLater();
}

ModalRoute* ModalRoute::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* route = qobject_cast<ModalRoute*>(const_cast<QWidget*>(w))) return route;
  }
  return nullptr;
}

QList<ModalRoute*> ModalRoute::openOver(const QWidget* host) {
  QList<ModalRoute*> routes;
  for (const QPointer<ModalRoute>& route : openRoutes()) {
    // Only routes still open and directly parented to the host are kept, in opening order, so the
    // last one is the topmost.
    if (route && route->isOpen() && route->parentWidget() == host) routes.append(route);
  }
  return routes;
}

ModalRoute* ModalRoute::topmostOver(const QWidget* host) {
  const QList<ModalRoute*> routes = openOver(host);
  return routes.isEmpty() ? nullptr : routes.last();
}

void ModalRoute::placeContent() {
  if (_content) _content->setGeometry(contentGeometry());
}

void ModalRoute::focusContent() {
  if (!_content) return;
  // The first control of the content that takes keyboard focus, else the route itself.
  for (QWidget* w = _content->nextInFocusChain(); w && w != _content; w = w->nextInFocusChain()) {
    // The focus chain can run outside the content, so those widgets are skipped.
    if (!isInside(w, _content)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  setFocus(Qt::OtherFocusReason);
}

void ModalRoute::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), _options.barrierColor);
}

void ModalRoute::mousePressEvent(QMouseEvent* event) {
  event->accept();  // the barrier takes every click: nothing under it reacts
  if (_options.barrierDismissible && _content &&
      !_content->geometry().contains(event->position().toPoint())) {
    close();
  }
}

void ModalRoute::keyPressEvent(QKeyEvent* event) {
  event->accept();  // keys never reach the page under the route
  if (event->key() == Qt::Key_Escape && _options.barrierDismissible) close();
}

bool ModalRoute::focusNextPrevChild(bool next) {
  // Tab cycles through the route's own controls only.
  QList<QWidget*> chain;
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (isInside(w, this) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
        w->isVisibleTo(this)) {
      chain.append(w);
    }
  }
  // With no focusable control, focus stays where it is, yet Tab still cannot leave the route.
  if (chain.isEmpty()) return true;
  const qsizetype at = chain.indexOf(QApplication::focusWidget());
  const qsizetype count = chain.size();
  // With 3 controls, Tab from index 2 gives (2 + 1) % 3 = 0 and Shift+Tab from 0 gives (0 + 2) % 3
  // = 2. Focus outside the chain goes to the first control.
  const qsizetype target = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
  chain.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool ModalRoute::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    placeContent();
  } else if (watched == _content && event->type() == QEvent::LayoutRequest) {
    placeContent();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace corvane::ui
