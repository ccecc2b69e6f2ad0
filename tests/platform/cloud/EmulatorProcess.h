#pragma once
// An emulator of a cloud service started by a test program on a free loopback port, and ended
// with it. A missing program or a failed start ends the test program with a line saying what is
// missing, so a machine without the emulators fails instead of passing nothing.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace corvane::platform::cloud::testing {

// How long an emulator may take to start on a machine busy with the rest of the suite.
inline constexpr std::chrono::seconds kStartTimeout{300};

// The emulator's program, started and ended the way the operating system allows: directly on
// Linux, through the host system under Wine (see HostProgram.cpp of each).
class HostProgram {
 public:
  virtual ~HostProgram() = default;
  // Starts the program with its output and errors into `logPath`; false when it cannot start.
  virtual bool start(const QString& program, const QStringList& arguments,
                     const QString& workingDirectory, const QProcessEnvironment& environment,
                     const QString& logPath) = 0;
  virtual bool running() const = 0;
  // Ends the program and waits until it has ended.
  virtual void stop() = 0;
  virtual QString errorString() const = 0;

  static std::unique_ptr<HostProgram> make();
  // The path under which the emulator, a program of the host system, reaches `path` of this
  // program (they differ under Wine).
  static QString hostPath(const QString& path);
};

class EmulatorProcess {
 public:
  EmulatorProcess();
  ~EmulatorProcess();
  EmulatorProcess(const EmulatorProcess&) = delete;
  EmulatorProcess& operator=(const EmulatorProcess&) = delete;

  // Starts `program` and waits until its output holds `readyLine`; on failure, prints why and
  // exits the test program with status 1.
  void start(const QString& name, const QString& program, const QStringList& arguments,
             const QString& readyLine, std::chrono::seconds timeout,
             const QString& workingDirectory = {});

  // The environment the next start() gives the program instead of this program's own.
  void setEnvironment(const QProcessEnvironment& environment);

  // A port on 127.0.0.1 that nothing listens on right now.
  static quint16 freePort();
  // Ends the test program with `message` on standard error.
  [[noreturn]] static void giveUp(const QString& message);

 private:
  void stop();

  // The emulator writes to a file, which nobody needs to drain while the tests run.
  QTemporaryDir logFolder_;
  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
  std::unique_ptr<HostProgram> program_;
};

}  // namespace corvane::platform::cloud::testing
