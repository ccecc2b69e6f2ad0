#include "../ApplicationLibrary.h"

#include <windows.h>

#include <QString>

namespace corvane::engine {

namespace {

std::string lastLoaderError() {
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  QString reason = length ? QString::fromWCharArray(text, static_cast<int>(length)).trimmed()
                          : QStringLiteral("unknown error");
  LocalFree(text);
  return QStringLiteral("%1 (error %2)").arg(reason).arg(code).toStdString();
}

}  // namespace

ApplicationLibrary::ApplicationLibrary(const std::filesystem::path& file) {
  // Never freed, for the reason the POSIX loader keeps its library mapped: Qt holds pointers into
  // the library (meta-objects, posted events, static strings) until the process exits.
  handle_ = LoadLibraryW(file.c_str());
  if (!handle_) error_ = lastLoaderError();
}

ApplicationLibrary::~ApplicationLibrary() = default;

AppEntryPoint ApplicationLibrary::entryPoint(const std::string& name) {
  if (!handle_) return nullptr;
  FARPROC symbol = GetProcAddress(static_cast<HMODULE>(handle_), name.c_str());
  if (!symbol) {
    error_ = lastLoaderError();
    return nullptr;
  }
  return reinterpret_cast<AppEntryPoint>(reinterpret_cast<void*>(symbol));
}

}  // namespace corvane::engine
