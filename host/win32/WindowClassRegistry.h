#pragma once
// The process's one registration of the top-level window class. Made on first use and kept
// until the process ends. UI thread only.

#include <windows.h>

namespace corvane::host {

class WindowClassRegistry {
 public:
  static WindowClassRegistry& Instance();

  // The class name, registering the class first when it is not registered.
  const wchar_t* ClassName();
  void Unregister();

 private:
  WindowClassRegistry() = default;

  bool registered_ = false;
};

}  // namespace corvane::host
