/*
 * Queues snack-bar messages for one page and shows them one at a time: of() finds or makes the
 * page's messenger, show() appends and starts a view only when none is up, and hideCurrent() drops
 * the current view and starts the next. Each view ends by its timer or its action button, and both
 * handlers first check that the view is still the current one, so a late signal from a replaced
 * view does nothing.
 */
#include "ui/SnackBarMessenger.h"

#include <QTimer>

#include "SnackBarView.h"
#include "ui/Announcement.h"
#include "ui/Navigator.h"

namespace corvane::ui {

SnackBarMessenger::SnackBarMessenger(QWidget* page) : QObject(page), _page(page) {}

// The view may live beside the page rather than in it: it goes with the page's messenger.
SnackBarMessenger::~SnackBarMessenger() { delete _view; }

SnackBarMessenger* SnackBarMessenger::of(QWidget* widget) {
  QWidget* page = Navigator::pageOf(widget);
  if (!page) page = widget->window();
  // Only a direct child of the page counts, so each page gets its own messenger and later calls
  // reuse it.
  if (auto* existing = page->findChild<SnackBarMessenger*>(QString(), Qt::FindDirectChildrenOnly))
    return existing;
  return new SnackBarMessenger(page);
}

void SnackBarMessenger::show(const SnackBar& message) {
  _queue.append(message);
  if (!_view) showNext();
}

void SnackBarMessenger::hideCurrent() {
  if (!_view) return;
  _view->hide();
  _view->deleteLater();
  // Cleared before showNext so the next message can take its place; deleteLater keeps the view
  // alive through the action handler that may be running this.
  _view = nullptr;
  showNext();
}

void SnackBarMessenger::clear() {
  _queue.clear();
  hideCurrent();
}

bool SnackBarMessenger::isShowing() const { return !_view.isNull(); }

QString SnackBarMessenger::currentText() const { return _view ? _view->text() : QString(); }

QWidget* SnackBarMessenger::currentView() const { return _view; }

void SnackBarMessenger::showNext() {
  if (_queue.isEmpty() || !_page) return;
  const SnackBar message = _queue.takeFirst();
  auto* view = new SnackBarView(message, _page);
  _view = view;
  connect(view, &SnackBarView::actionPressed, this, [this, view, action = message.onAction] {
    if (_view != view) return;
    hideCurrent();
    if (action) action();
  });
  QTimer::singleShot(message.duration, view, [this, view] {
    if (_view == view) hideCurrent();
  });
  view->show();
  Announcement::announce(view);
  emit messageShown(message.text);
}

}  // namespace corvane::ui
