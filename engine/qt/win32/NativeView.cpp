#include "../NativeView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>

#include <windows.h>

namespace corvane::engine {

namespace {

// Qt's own name for a native parent that is not a Qt window (ActiveQt embeds widgets with it).
// A window made with it is a WS_CHILD from the start, as SetParent needs, and Qt then maps its
// positions to the screen through Windows, so popups and tool tips open over the view wherever
// the host has moved it.
constexpr const char* kEmbeddedNativeParentProperty = "_q_embedded_native_parent_handle";

// Qt tells its top-level windows when the application's font or palette changes, but leaves out
// the windows embedded in a native parent. The theme sets both after the view exists: otherwise
// the view, and every dialog opened over it, would keep the ones the program started with.
class ApplicationLookFollower final : public QObject {
 public:
  explicit ApplicationLookFollower(QWidget* view) : QObject(view), view_(view) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == QCoreApplication::instance() &&
        (type == QEvent::ApplicationFontChange || type == QEvent::ApplicationPaletteChange)) {
      QEvent change(type);
      QCoreApplication::sendEvent(view_, &change);
    }
    return false;
  }

 private:
  QWidget* view_;
};

HWND makeParkingWindow(QSize size) {
  return CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, size.width(), size.height(), nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

NativeView::NativeView(QWidget* widget) : widget_(widget) {
  HWND parking = makeParkingWindow(widget->size());
  parking_ = parking;
  widget->setProperty(kEmbeddedNativeParentProperty,
                      QVariant::fromValue(reinterpret_cast<WId>(parking)));
  widget->winId();
  new ApplicationLookFollower(widget);
  // Visible inside the hidden parking window, so it shows as soon as the host shows its window.
  widget->show();
}

NativeView::~NativeView() {
  if (parking_) DestroyWindow(static_cast<HWND>(parking_));
}

NativeWindow NativeView::window() const {
  if (!widget_) return nullptr;
  return reinterpret_cast<HWND>(widget_->winId());
}

}  // namespace corvane::engine
