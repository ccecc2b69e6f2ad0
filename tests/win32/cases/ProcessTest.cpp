// Runs the real corvane_desk.exe (built with the test engine) as a user would: start it, wait for
// its window, close it, and read its exit code and what it handed to the engine.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvane::host {
namespace {

constexpr DWORD kTimeoutMs = 20000;

std::wstring ExecutableFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // Keeps the trailing backslash, so a file name can be appended directly; corvane_desk.exe is
  // looked for beside the test executable.
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::wstring TemporaryReportPath() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  wchar_t file[MAX_PATH];
  // With unique number 0, GetTempFileNameW also creates the empty file, so the path exists before
  // the child runs; RunDesk deletes it at the end.
  GetTempFileNameW(folder, L"cvd", 0, file);
  return file;
}

struct WindowSearch {
  DWORD processId;
  HWND found;
};

// EnumWindows callback: answering FALSE at the first visible window of the runner's class owned by
// the searched process stops the enumeration, and TRUE lets it go on.
BOOL CALLBACK FindVisibleMainWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (owner == search->processId && std::wstring(className) == L"ORVELL_RUNNER_WIN32_WINDOW" &&
      IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND VisibleMainWindow(DWORD processId) {
  WindowSearch search{processId, nullptr};
  EnumWindows(FindVisibleMainWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct DeskRun {
  bool started = false;
  bool exited = false;
  DWORD exitCode = STILL_ACTIVE;
  std::wstring title;               // of the main window, once it showed
  std::vector<std::string> report;  // the project the engine received, one field a line
};

// Starts corvane_desk.exe with `arguments`; closes its window once it shows when `close` is set.
DeskRun RunDesk(const std::wstring& arguments, const wchar_t* engineFailure, bool close) {
  DeskRun run;
  const std::wstring reportPath = TemporaryReportPath();
  // The child inherits this process's environment when CreateProcessW runs, so the variables are
  // set just before it and removed just after; a null engineFailure removes the variable.
  SetEnvironmentVariableW(L"CORVANE_TEST_ENGINE_REPORT", reportPath.c_str());
  SetEnvironmentVariableW(L"CORVANE_TEST_ENGINE_FAIL", engineFailure);

  const std::wstring executable = ExecutableFolder() + L"corvane_desk.exe";
  // The quoted program name comes first, so a non-empty `arguments` must begin with a space, as in
  // the arguments test.
  std::wstring commandLine = L"\"" + executable + L"\"" + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  run.started = CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &process) != FALSE;
  SetEnvironmentVariableW(L"CORVANE_TEST_ENGINE_REPORT", nullptr);
  SetEnvironmentVariableW(L"CORVANE_TEST_ENGINE_FAIL", nullptr);
  if (!run.started) return run;

  const ULONGLONG deadline = GetTickCount64() + kTimeoutMs;
  // Polls every 20 ms for up to kTimeoutMs and leaves as soon as the process ends; while run.title
  // is still empty, a visible window has its title read and, with `close`, gets WM_CLOSE.
  while (GetTickCount64() < deadline) {
    if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) break;
    HWND window = VisibleMainWindow(process.dwProcessId);
    if (window && run.title.empty()) {
      wchar_t title[64] = {};
      GetWindowTextW(window, title, 64);
      run.title = title;
      if (close) PostMessageW(window, WM_CLOSE, 0, 0);
    }
  }
  // A process still running at the deadline is killed, leaving exited false and exitCode at
  // STILL_ACTIVE, so the tests' ASSERT_TRUE(run.exited) fails.
  if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
    run.exited = true;
    GetExitCodeProcess(process.hProcess, &run.exitCode);
  } else {
    TerminateProcess(process.hProcess, 99);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  // Read only after the child is gone; if the engine never wrote the file it stays empty, and
  // FieldOf then answers "(missing)".
  std::ifstream report(std::filesystem::path(reportPath), std::ios::binary);
  for (std::string line; std::getline(report, line);) run.report.push_back(line);
  report.close();
  DeleteFileW(reportPath.c_str());
  return run;
}

std::string FieldOf(const DeskRun& run, const std::string& key) {
  for (const auto& line : run.report) {
    // rfind from position 0 can only match at the start, so this is a prefix test on "key="; the
    // first matching line wins.
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "(missing)";
}

std::vector<std::string> ArgumentsOf(const DeskRun& run) {
  std::vector<std::string> arguments;
  for (const auto& line : run.report) {
    // Keeps every arg= line in file order, which is the order the report lists the arguments.
    if (line.rfind("arg=", 0) == 0) arguments.push_back(line.substr(4));
  }
  return arguments;
}

TEST(ProcessTest, ClosingTheWindowEndsWithExitCodeZero) {
  const DeskRun run = RunDesk(L"", nullptr, true);
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.title, L"corvane_desk") << "the window showed";
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(ArgumentsOf(run).empty());
  EXPECT_EQ(FieldOf(run, "assets"), "data\\assets");
  EXPECT_EQ(FieldOf(run, "icu"), "data\\icudtl.dat");
  EXPECT_EQ(FieldOf(run, "library"), "data\\app.so");
  EXPECT_EQ(FieldOf(run, "entry"), "");
  EXPECT_EQ(FieldOf(run, "options"), "0,0");
}

TEST(ProcessTest, PassesTheArgumentsAfterTheProgramNameAsUtf8) {
  // Ends with a non-ASCII word so the UTF-8 conversion shows: é must arrive as the two bytes C3
  // A9.
  const DeskRun run = RunDesk(L" --mode \"deux mots\" R\u00e9sidence", nullptr, true);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(ArgumentsOf(run),
            (std::vector<std::string>{"--mode", "deux mots", "R\xc3\xa9sidence"}));
}

TEST(ProcessTest, EngineThatCannotBeMadeEndsWithExitCodeOne) {
  // No window is closed here: with either part failing, the process must end on its own before the
  // timeout.
  for (const wchar_t* failure : {L"engine", L"view"}) {
    SCOPED_TRACE(failure[0] == L'e' ? "no engine" : "no view");
    const DeskRun run = RunDesk(L"", failure, false);
    ASSERT_TRUE(run.exited) << "no message loop may run";
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_TRUE(run.title.empty()) << "the window never shows";
  }
}

}  // namespace
}  // namespace corvane::host
