#include "CommandLineUtf8.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cwchar>

namespace corvane::host {

std::vector<std::string> CommandLineArgumentsUtf8() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return {};

  std::vector<std::string> converted;
  // The first element is the program name, which the application never sees.
  for (int index = 1; index < count; ++index) converted.push_back(WideToUtf8(arguments[index]));
  LocalFree(arguments);
  return converted;
}

std::string WideToUtf8(const wchar_t* text) {
  if (!text) return {};
  // WC_ERR_INVALID_CHARS turns an unpaired surrogate into a failure instead of a silent U+FFFD.
  const int sizeWithNul =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (sizeWithNul <= 1) return {};

  std::string utf8(static_cast<std::size_t>(sizeWithNul - 1), '\0');
  const int converted =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(std::wcslen(text)),
                          utf8.data(), sizeWithNul - 1, nullptr, nullptr);
  if (converted == 0) return {};
  return utf8;
}

}  // namespace corvane::host
