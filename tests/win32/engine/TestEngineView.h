#pragma once
// The test engine's view: a native child window, parked under a message-only parent until the
// host adopts it. It renders a frame on each paint and on each redraw request, also while its
// parent is hidden, as a real engine renders off screen. UI thread only.

#include <windows.h>

#include "engine/EngineViewController.h"

namespace corvane::engine::testing {

class TestEngine;

class TestEngineView : public EngineView {
 public:
  TestEngineView(TestEngine& engine, int width, int height);
  ~TestEngineView() override;
  TestEngineView(const TestEngineView&) = delete;
  TestEngineView& operator=(const TestEngineView&) = delete;

  NativeWindow nativeWindow() const override { return window_; }
  // Asks for a frame; it is rendered from the message loop.
  void RequestFrame();

 private:
  static LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  TestEngine& engine_;
  HWND window_ = nullptr;
};

}  // namespace corvane::engine::testing
