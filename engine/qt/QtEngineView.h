#pragma once
// The engine's view: the widget the application fills with its pages. UI thread only.

#include <QPointer>
#include <QWidget>

#include "engine/EngineViewController.h"

namespace corvane::engine {

class QtEngineView final : public EngineView {
 public:
  QtEngineView(int width, int height);
  // Deletes the widget and with it every page of the application, wherever it was re-parented.
  ~QtEngineView() override;
  QtEngineView(const QtEngineView&) = delete;
  QtEngineView& operator=(const QtEngineView&) = delete;

  // The view's QWidget (null once something else has deleted it).
  NativeWindow nativeWindow() const override { return widget_.data(); }
  QWidget* widget() const { return widget_.data(); }

 private:
  // A QPointer: the host's window becomes the widget's parent and could delete it first.
  QPointer<QWidget> widget_;
};

}  // namespace corvane::engine
