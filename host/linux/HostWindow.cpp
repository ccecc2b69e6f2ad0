/*
 * Hosts the engine in a Qt widget: createTopLevel places the hidden window, then startEngine makes
 * the view controller at that size, registers the plug-ins, lays the engine's native view over the
 * widget and shows the window from the first-frame callback. stopEngine undoes this before every
 * new start, on close and on destruction. While a controller is held, nativeEvent offers each
 * native event to it first.
 */
#include "HostWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "PluginRegistrations.h"
#include "WindowGeometry.h"

namespace corvane::host {

namespace {

// Only xcb events carry a code; any other event type yields 0. Example: a response byte of 0x8C
// masks to 12.
unsigned nativeEventCode(const QByteArray& eventType, const void* message) {
  // An xcb event starts with its response type; the top bit only says it was sent by a client.
  if (eventType == "xcb_generic_event_t") {
    return *static_cast<const unsigned char*>(message) & 0x7fu;
  }
  return 0;
}

}  // namespace

HostWindow::HostWindow(engine::EngineProject project, QWidget* parent)
    : QWidget(parent), project_(std::move(project)) {}

HostWindow::~HostWindow() { stopEngine(); }

bool HostWindow::createTopLevel(const QString& title, QPoint origin, QSize size) {
  stopEngine();
  setWindowTitle(title);
  const int dpi = engine::monitorDpi(screenNearest(origin));
  // The geometry is set before startEngine, which reads width() and height() for the engine's
  // size.
  setGeometry(scaledWindowGeometry(origin, size, dpi));
  return startEngine();
}

bool HostWindow::startEngine() {
  controller_ = std::make_unique<engine::EngineViewController>(width(), height(), project_);
  engine::Engine* engine = controller_->engine();
  engine::EngineView* view = controller_->view();
  if (!engine || !view) return false;
  RegisterAllPlugins(engine);
  embedView(static_cast<QWidget*>(view->nativeWindow()));
  engine->setNextFrameCallback([this] { showNormal(); });
  controller_->forceRedraw();
  return true;
}

void HostWindow::embedView(QWidget* view) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view);
  view->show();
  view->setFocus();
}

void HostWindow::stopEngine() {
  // Dropped from the field first, so nothing reaches an engine that is shutting down.
  std::unique_ptr<engine::EngineViewController> controller = std::move(controller_);
  controller.reset();
  // A widget holds one layout; deleting it lets the next embedView install its own.
  delete layout();
}

void HostWindow::closeEvent(QCloseEvent* event) {
  stopEngine();
  event->accept();
}

bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  if (controller_) {
    const auto answer = controller_->handleTopLevelWindowMessage(
        this, nativeEventCode(eventType, message), reinterpret_cast<std::uintptr_t>(message), 0);
    if (answer) {
      *result = static_cast<qintptr>(*answer);
      return true;
    }
  }
  return QWidget::nativeEvent(eventType, message, result);
}

}  // namespace corvane::host
