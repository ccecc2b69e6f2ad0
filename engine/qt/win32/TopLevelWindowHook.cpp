#include "../TopLevelWindowHook.h"

#include <QAbstractEventDispatcher>

#include <windows.h>

namespace corvane::engine {

std::optional<std::intptr_t> offerTopLevelWindowMessage(NativeWindow window, unsigned message,
                                                        std::uintptr_t wparam,
                                                        std::intptr_t lparam) {
  // The top-level window is the host's, so Qt never sees its messages: they go to the native
  // event filters that the application or a plug-in installed, as Qt's own windows' do.
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!dispatcher) return std::nullopt;
  MSG native{};
  native.hwnd = static_cast<HWND>(window);
  native.message = message;
  native.wParam = static_cast<WPARAM>(wparam);
  native.lParam = static_cast<LPARAM>(lparam);
  native.time = static_cast<DWORD>(GetMessageTime());
  const DWORD position = GetMessagePos();
  native.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  qintptr result = 0;
  if (!dispatcher->filterNativeEvent(QByteArrayLiteral("windows_generic_MSG"), &native, &result)) {
    return std::nullopt;
  }
  return static_cast<std::intptr_t>(result);
}

}  // namespace corvane::engine
