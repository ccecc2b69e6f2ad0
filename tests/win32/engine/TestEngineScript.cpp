/*
 * Keeps one script per process, made on first use and filled from the CORVANE_TEST_ENGINE_*
 * variables; Reset clears every setting and log before reading them again.
 */
#include "TestEngineScript.h"

#include "TestEngine.h"

namespace corvane::engine::testing {
namespace {

std::wstring EnvironmentValue(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  // Zero means the variable is missing or empty; otherwise size counts the terminator, which
  // resizing to the second call's result, the length without it, trims off.
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

}  // namespace

TestEngineScript& TestEngineScript::Current() {
  static TestEngineScript script = [] {
    TestEngineScript fresh;
    fresh.Reset();
    return fresh;
  }();
  return script;
}

void TestEngineScript::Reset() {
  *this = TestEngineScript{};
  const std::wstring fail = EnvironmentValue(L"CORVANE_TEST_ENGINE_FAIL");
  failEngine = fail == L"engine";
  failView = fail == L"view";
  reportPath = EnvironmentValue(L"CORVANE_TEST_ENGINE_REPORT");
}

void TestEngineScript::ReleaseFrames() {
  holdFrames = false;
  if (engine) engine->RenderHeldFrame();
}

}  // namespace corvane::engine::testing
