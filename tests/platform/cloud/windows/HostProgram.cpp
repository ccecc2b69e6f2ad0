#include <windows.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <thread>

#include "EmulatorProcess.h"

namespace corvane::platform::cloud::testing {

namespace {

// How often the test program tells the runner that it still wants the program.
constexpr unsigned long kHeartbeatMilliseconds = 1000;

// Wine starts a program of the host system but hands back no process to wait for or end, so
// host-program-runner runs it and ends it once this program stops renewing the `alive` file of
// their common folder (removed, or not renewed because this program died); it marks the end
// with an `ended` file.
class RunnerProcess : public HostProgram {
 public:
  RunnerProcess() { folder_.setAutoRemove(true); }
  ~RunnerProcess() override { stopHeartbeat(); }

  bool start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
             const QProcessEnvironment& environment, const QString& logPath) override {
    QFile::remove(endedPath());
    if (!touchAlive()) return fail(QStringLiteral("cannot write ") + alivePath());
    QProcess runner;
    runner.setProgram(QStringLiteral("/bin/bash"));
    runner.setArguments(QStringList{QStringLiteral(CORVANE_HOST_PROGRAM_RUNNER),
                                    hostPath(folder_.path()), hostPath(logPath), program} +
                        arguments);
    runner.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty()) runner.setWorkingDirectory(workingDirectory);
    if (!runner.startDetached()) return fail(runner.errorString());
    beating_ = true;
    heartbeat_ = std::thread([this] {
      while (beating_) {
        touchAlive();
        QThread::msleep(kHeartbeatMilliseconds);
      }
    });
    return true;
  }

  bool running() const override { return beating_ && !QFileInfo::exists(endedPath()); }

  void stop() override {
    stopHeartbeat();
    QFile::remove(alivePath());
    const QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(endedPath()) && !deadline.hasExpired()) QThread::msleep(100);
  }

  QString errorString() const override { return error_; }

 private:
  QString alivePath() const { return folder_.filePath(QStringLiteral("alive")); }
  QString endedPath() const { return folder_.filePath(QStringLiteral("ended")); }

  bool touchAlive() {
    QFile alive(alivePath());
    return alive.open(QIODevice::WriteOnly | QIODevice::Truncate) && alive.write("1") == 1;
  }

  void stopHeartbeat() {
    beating_ = false;
    if (heartbeat_.joinable()) heartbeat_.join();
  }

  bool fail(const QString& error) {
    error_ = error;
    return false;
  }

  QTemporaryDir folder_;
  std::atomic<bool> beating_ = false;
  std::thread heartbeat_;
  QString error_;
};

}  // namespace

std::unique_ptr<HostProgram> HostProgram::make() { return std::make_unique<RunnerProcess>(); }

// Wine's own export names the host system's path of a Windows path.
QString HostProgram::hostPath(const QString& path) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixFileName) return path;
  const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  char* unixPath = unixFileName(reinterpret_cast<LPCWSTR>(native.utf16()));
  if (!unixPath) return path;
  const QString result = QString::fromUtf8(unixPath);
  HeapFree(GetProcessHeap(), 0, unixPath);
  return result;
}

}  // namespace corvane::platform::cloud::testing
