/*
 * Runs a test program as a plain child QProcess with stdout and stderr merged into the log file,
 * applying the given environment and, when non-empty, the working directory. start waits up to 10
 * s for launch, and stop asks the process to terminate, then kills it after 10 s more. Host paths
 * pass through unchanged.
 */
#include <QProcess>

#include "EmulatorProcess.h"

namespace corvane::platform::cloud::testing {

namespace {

class ChildProcess : public HostProgram {
 public:
  bool start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
             const QProcessEnvironment& environment, const QString& logPath) override {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(logPath);
    process_.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty()) process_.setWorkingDirectory(workingDirectory);
    process_.start(program, arguments);
    return process_.waitForStarted(10000);
  }

  bool running() const override { return process_.state() != QProcess::NotRunning; }

  void stop() override {
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  QString errorString() const override { return process_.errorString(); }

 private:
  QProcess process_;
};

}  // namespace

std::unique_ptr<HostProgram> HostProgram::make() { return std::make_unique<ChildProcess>(); }

QString HostProgram::hostPath(const QString& path) { return path; }

}  // namespace corvane::platform::cloud::testing
