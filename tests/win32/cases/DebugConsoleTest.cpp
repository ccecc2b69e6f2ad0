// OpenDebugConsole rebinds the process's standard streams, so it runs in a child process (a
// death test) whose exit code tells what it found.

#include "DebugConsole.h"

#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "TestEngineScript.h"

namespace corvane::host {
namespace {

using engine::testing::TestEngineScript;

// The reopened streams are write-only, so GetConsoleMode cannot tell; the device type can.
bool IsCharacterDevice(int descriptor) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR;
}

// 0 when a new console took standard output and standard error and the engine was told; the
// test runner hands the child files or pipes, never a console, as its standard streams.
[[noreturn]] void OpenConsoleAndReport() {
  int problems = IsCharacterDevice(1) || IsCharacterDevice(2) ? 1 : 0;
  FreeConsole();
  TestEngineScript::Current().Reset();
  OpenDebugConsole();
  if (!GetConsoleWindow()) problems |= 2;
  if (!IsCharacterDevice(1)) problems |= 4;
  if (!IsCharacterDevice(2)) problems |= 8;
  if (TestEngineScript::Current().streamResyncs != 1) problems |= 16;
  std::_Exit(problems);
}

TEST(DebugConsoleTest, NewConsoleReceivesStandardOutputAndError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenConsoleAndReport(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace corvane::host
