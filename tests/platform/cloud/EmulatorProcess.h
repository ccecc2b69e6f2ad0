#pragma once
// An emulator of a cloud service started by a test program on a free loopback port, and ended
// with it. A missing program or a failed start ends the test program with a line saying what is
// missing, so a machine without the emulators fails instead of passing nothing.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

namespace corvane::platform::cloud::testing {

// How long an emulator may take to start on a machine busy with the rest of the suite.
inline constexpr std::chrono::seconds kStartTimeout{300};

class EmulatorProcess {
 public:
  EmulatorProcess() = default;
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
  QProcess process_;
};

}  // namespace corvane::platform::cloud::testing
