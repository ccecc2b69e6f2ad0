#pragma once
// The view's native window in the form the host takes it: on Windows a child window (HWND) that
// the host re-parents into its own window and sizes; elsewhere the view's QWidget itself.
// UI thread only.

#include <QPointer>
#include <QWidget>

#include "engine/EngineViewController.h"

namespace corvane::engine {

class NativeView {
 public:
  // Gives `widget` the native window the host expects and shows it inside it.
  explicit NativeView(QWidget* widget);
  // Call once the widget is gone.
  ~NativeView();
  NativeView(const NativeView&) = delete;
  NativeView& operator=(const NativeView&) = delete;

  NativeWindow window() const;

 private:
  QPointer<QWidget> widget_;
  // Windows: the hidden window the view hangs from until the host adopts it.
  void* parking_ = nullptr;
};

}  // namespace corvane::engine
