#pragma once
// The engine's view: the widget the application fills with its pages. UI thread only.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "NativeView.h"
#include "engine/EngineViewController.h"

namespace corvane::engine {

class QtEngineView final : public EngineView {
 public:
  QtEngineView(int width, int height);
  // Deletes the widget and with it every page of the application, wherever it was re-parented.
  ~QtEngineView() override;
  QtEngineView(const QtEngineView&) = delete;
  QtEngineView& operator=(const QtEngineView&) = delete;

  // The view's native window (null once something else has deleted the widget).
  NativeWindow nativeWindow() const override { return native_->window(); }
  QWidget* widget() const { return widget_.data(); }

 private:
  // A QPointer: the host's window becomes the widget's parent and could delete it first.
  QPointer<QWidget> widget_;
  std::unique_ptr<NativeView> native_;
};

}  // namespace corvane::engine
