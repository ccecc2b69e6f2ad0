#include "EmulatorProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>

#include <cstdio>
#include <cstdlib>

namespace corvane::platform::cloud::testing {

EmulatorProcess::~EmulatorProcess() { stop(); }

void EmulatorProcess::stop() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(10000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

void EmulatorProcess::start(const QString& name, const QString& program,
                            const QStringList& arguments, const QString& readyLine,
                            std::chrono::seconds timeout, const QString& workingDirectory) {
  const QString logPath = logFolder_.filePath(QStringLiteral("output.log"));
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.setStandardOutputFile(logPath);
  if (!workingDirectory.isEmpty()) process_.setWorkingDirectory(workingDirectory);
  process_.start(program, arguments);
  if (!process_.waitForStarted(10000)) {
    giveUp(QStringLiteral("%1: cannot start %2 (%3)").arg(name, program, process_.errorString()));
  }
  const QDeadlineTimer deadline(timeout);
  QFile log(logPath);
  QString output;
  while (!output.contains(readyLine)) {
    if (process_.state() == QProcess::NotRunning || deadline.hasExpired()) {
      // Giving up ends the program without destructors: the emulator must not outlive it.
      stop();
      giveUp(QStringLiteral("%1 did not start; its output:\n%2").arg(name, output));
    }
    process_.waitForFinished(200);
    if (log.isOpen() || log.open(QIODevice::ReadOnly)) output += QString::fromUtf8(log.readAll());
  }
}

void EmulatorProcess::setEnvironment(const QProcessEnvironment& environment) {
  process_.setProcessEnvironment(environment);
}

quint16 EmulatorProcess::freePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) giveUp(QStringLiteral("no free loopback port"));
  return probe.serverPort();
}

void EmulatorProcess::giveUp(const QString& message) {
  std::fprintf(stderr, "%s\n", qPrintable(message));
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace corvane::platform::cloud::testing
