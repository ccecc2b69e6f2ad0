#include "FrameNotifier.h"

#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace corvane::engine {

namespace {

// Shown is not enough: on Windows the view stays unexposed inside the host's hidden window, and
// Qt paints nothing there until that window shows.
bool isOnScreen(const QWidget* view) {
  if (!view->isVisible()) return false;
  const QWindow* window = view->window()->windowHandle();
  return window && window->isExposed();
}

}  // namespace

FrameNotifier::FrameNotifier(QObject* parent) : QObject(parent) {}

void FrameNotifier::watch(QWidget* view) {
  if (view_) view_->removeEventFilter(this);
  if (nativeWindow_) nativeWindow_->removeEventFilter(this);
  view_ = view;
  nativeWindow_ = view_ ? view_->windowHandle() : nullptr;
  if (view_) view_->installEventFilter(this);
  if (nativeWindow_) nativeWindow_->installEventFilter(this);
}

void FrameNotifier::setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

void FrameNotifier::setFirstShownCallback(std::function<void()> shown) {
  firstShown_ = std::move(shown);
}

void FrameNotifier::applicationStarted() {
  started_ = true;
  requestFrame();
}

void FrameNotifier::requestFrame() {
  if (!started_ || !view_) return;
  if (isOnScreen(view_)) {
    view_->update();
    return;
  }
  if (offscreenRenderQueued_) return;
  offscreenRenderQueued_ = true;
  // Queued, so that whatever the application posted while starting is laid out first.
  QTimer::singleShot(0, this, &FrameNotifier::renderOffscreen);
}

bool FrameNotifier::eventFilter(QObject* watched, QEvent* event) {
  if (watched == nativeWindow_ && event->type() == QEvent::Expose) {
    // A page that covers the whole view and paints all of itself leaves the view unpainted, and a
    // window that comes on screen with nothing left to paint only shows what it holds: neither
    // sends the view a paint, yet once the exposure is handled the frame is on screen.
    queueFirstShownIfOnScreen();
  } else if (watched == view_ && event->type() == QEvent::Paint) {
    // The filter sees the paint before the view and its children draw; the frame is rendered
    // once the event loop comes round again.
    if (callback_) QTimer::singleShot(0, this, &FrameNotifier::frameRendered);
    queueFirstShownIfOnScreen();
  }
  return QObject::eventFilter(watched, event);
}

void FrameNotifier::queueFirstShownIfOnScreen() {
  if (firstShown_ && isOnScreen(view_)) {
    QTimer::singleShot(0, this, &FrameNotifier::firstShownFrameRendered);
  }
}

void FrameNotifier::renderOffscreen() {
  offscreenRenderQueued_ = false;
  if (!view_) return;
  if (isOnScreen(view_)) {
    view_->update();
    return;
  }
  QImage frame(view_->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  view_->render(&frame);
  frameRendered();
}

void FrameNotifier::frameRendered() {
  if (auto callback = std::exchange(callback_, nullptr)) callback();
}

void FrameNotifier::firstShownFrameRendered() {
  if (auto shown = std::exchange(firstShown_, nullptr)) shown();
}

}  // namespace corvane::engine
