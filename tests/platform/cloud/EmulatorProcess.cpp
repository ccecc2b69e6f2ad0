/*
 * Runs one emulator as a child program, waits for a ready line in its log, and ends it when the
 * object is destroyed. start() reads the log file the program writes every 200 ms; a program that
 * cannot start, dies or misses its timeout ends the whole test program through giveUp, after the
 * child is stopped.
 */
#include "EmulatorProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace corvane::platform::cloud::testing {

EmulatorProcess::EmulatorProcess() : program_(HostProgram::make()) {}

EmulatorProcess::~EmulatorProcess() { stop(); }

void EmulatorProcess::stop() {
  // Called by the destructor and on a failed start; a program that is not running is left alone.
  if (program_->running()) program_->stop();
}

void EmulatorProcess::start(const QString& name, const QString& program,
                            const QStringList& arguments, const QString& readyLine,
                            std::chrono::seconds timeout, const QString& workingDirectory) {
  // Each object has its own temporary folder, so two emulators never share an output.log.
  const QString logPath = logFolder_.filePath(QStringLiteral("output.log"));
  if (!program_->start(program, arguments, workingDirectory, environment_, logPath)) {
    giveUp(QStringLiteral("%1: cannot start %2 (%3)").arg(name, program, program_->errorString()));
  }
  const QDeadlineTimer deadline(timeout);
  QFile log(logPath);
  QString output;
  while (!output.contains(readyLine)) {
    if (!program_->running() || deadline.hasExpired()) {
      // Giving up ends the program without destructors: the emulator must not outlive it.
      stop();
      giveUp(QStringLiteral("%1 did not start; its output:\n%2").arg(name, output));
    }
    QThread::msleep(200);
    // The log is opened once it exists; each readAll then returns only what was appended since the
    // last read, so output only grows.
    if (log.isOpen() || log.open(QIODevice::ReadOnly)) output += QString::fromUtf8(log.readAll());
  }
}

void EmulatorProcess::setEnvironment(const QProcessEnvironment& environment) {
  environment_ = environment;
}

quint16 EmulatorProcess::freePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) giveUp(QStringLiteral("no free loopback port"));
  // Port 0 lets the system choose; the probe stops listening when it is destroyed on return.
  return probe.serverPort();
}

void EmulatorProcess::giveUp(const QString& message) {
  std::fprintf(stderr, "%s\n", qPrintable(message));
  std::fflush(stderr);
  // exit skips the destructors of objects on the stack, which is why start() stops the program
  // before giving up.
  std::exit(1);
}

}  // namespace corvane::platform::cloud::testing
