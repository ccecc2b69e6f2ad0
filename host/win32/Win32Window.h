#pragma once
// The top-level window the host builds on: registers its window class once per process,
// creates a DPI-scaled window, keeps one child view filling the client area and follows the
// user's light or dark application theme in the title bar. UI thread only.

#include <windows.h>

namespace corvane::host {

class Win32Window {
 public:
  // In units of 96 dots per inch; CreateTopLevel scales them to the monitor's DPI.
  struct Point {
    int x;
    int y;
  };
  struct Size {
    int width;
    int height;
  };

  Win32Window();
  // Destroys the native window if it still exists; the window class is unregistered once the
  // last Win32Window is gone.
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window hidden, replacing any window this object held. True when the window
  // exists and OnCreated accepted it.
  bool CreateTopLevel(const wchar_t* title, Point origin, Size size);
  // Runs OnDestroyed, then destroys the native window if there is one.
  void DestroyTopLevel();
  void ShowTopLevel();
  // Makes `child` the window's only content: re-parented, sized to the client area, focused.
  void SetChildView(HWND child);
  // When set, destroying the window posts the quit message (exit code 0).
  void SetExitOnClose(bool exitOnClose);
  RECT ClientArea() const;
  // The native window, or null before creation and after destruction.
  HWND WindowHandle() const { return window_; }

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Sets the title bar of `window` dark or light from the current user's "AppsUseLightTheme";
  // leaves it alone when the value cannot be read as a DWORD.
  static void ApplySystemTheme(HWND window);

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Called once the native window exists; false makes CreateTopLevel fail.
  virtual bool OnCreated();
  // Called before the native window is destroyed.
  virtual void OnDestroyed();

 private:
  void FillClientAreaWithChild();

  bool exitOnClose_ = false;
  HWND window_ = nullptr;
  HWND childView_ = nullptr;
};

}  // namespace corvane::host
