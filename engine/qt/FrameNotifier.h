#pragma once
// Tells when the view has rendered a frame, for the engine's next-frame callback. UI thread only.
//
// A view on screen renders when Qt paints it. A hidden view is never painted, yet the host waits
// for a first frame before it shows its window: so while hidden, a requested frame is rendered
// into an offscreen image, and that counts as the frame.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace corvane::engine {

class FrameNotifier : public QObject {
  Q_OBJECT

 public:
  explicit FrameNotifier(QObject* parent = nullptr);

  void watch(QWidget* view);
  // `callback` runs once, on the event loop, after the next frame has been rendered; it replaces
  // a callback still waiting.
  void setCallback(std::function<void()> callback);
  // `shown` runs once, on the event loop, after the view's first frame has come on screen.
  void setFirstShownCallback(std::function<void()> shown);
  // Until the application's entry point has run there is nothing to render; from then on
  // frames are produced. Renders the application's first frame.
  void applicationStarted();
  // Renders a frame soon: a repaint when visible, an offscreen render otherwise.
  void requestFrame();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void renderOffscreen();
  void frameRendered();
  void queueFirstShownIfOnScreen();
  void firstShownFrameRendered();

  QPointer<QWidget> view_;
  // The view's own native window, where it has one (on Windows, embedded in the host's window).
  QPointer<QWindow> nativeWindow_;
  std::function<void()> callback_;
  std::function<void()> firstShown_;
  bool started_ = false;
  bool offscreenRenderQueued_ = false;
};

}  // namespace corvane::engine
