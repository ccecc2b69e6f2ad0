#include <objbase.h>
#include <windows.h>

#include <string>

#include "CommandLineUtf8.h"
#include "DebugConsole.h"
#include "HostWindow.h"
#include "engine/EngineProject.h"

namespace {

// The engine's files, relative to the working directory; the engine resolves them.
constexpr const wchar_t* kDataFolder = L"data";
constexpr const wchar_t* kAssetsFolder = L"assets";

std::wstring DataPath(const wchar_t* name) { return std::wstring(kDataFolder) + L"\\" + name; }

void AttachOrOpenConsole() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
    corvane::host::OpenDebugConsole();
  }
}

corvane::engine::EngineProject MakeProject() {
  corvane::engine::EngineProject project;
  project.assetsPath = DataPath(kAssetsFolder);
  project.icuDataPath = DataPath(L"icudtl.dat");
  project.applicationLibraryPath = DataPath(L"app.so");
  project.entryPointArguments = corvane::host::CommandLineArgumentsUtf8();
  return project;
}

}  // namespace

// The command line is read again with GetCommandLineW, and the window shows itself at its
// engine's first frame, so none of the parameters is used.
int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  AttachOrOpenConsole();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  corvane::host::HostWindow window(MakeProject());
  if (!window.CreateTopLevel(L"corvane_desk", {10, 10}, {1280, 720})) return 1;
  window.SetExitOnClose(true);

  MSG message;
  // GetMessageW answers -1 on failure; looping on it would spin for ever.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  CoUninitialize();
  return 0;
}
