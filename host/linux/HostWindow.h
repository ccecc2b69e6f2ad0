#pragma once
// The main window of corvane_desk: it embeds the engine's view and shows itself only once the
// engine has rendered its first frame. UI thread only.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

#include "engine/EngineProject.h"
#include "engine/EngineViewController.h"

namespace corvane::host {

class HostWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HostWindow(engine::EngineProject project, QWidget* parent = nullptr);
  ~HostWindow() override;

  // Makes the window, hidden, at `origin` with `size` (both in units of 96 DPI, scaled to the
  // screen nearest the origin), starts the engine at that size, registers the plug-ins and
  // embeds the view. False when the engine or its view cannot be made (the engine has said why
  // on standard error); the window then never shows.
  bool createTopLevel(const QString& title, QPoint origin, QSize size);

  // Whether a view controller is held: from creation until the window is closed.
  bool hasViewController() const { return controller_ != nullptr; }

 protected:
  // Closing ends the engine and with it the application.
  void closeEvent(QCloseEvent* event) override;
  // The engine sees every native event of the window first.
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  bool startEngine();
  void embedView(QWidget* view);
  void stopEngine();

  engine::EngineProject project_;
  std::unique_ptr<engine::EngineViewController> controller_;
};

}  // namespace corvane::host
