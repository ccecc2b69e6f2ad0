/*
 * Starts the tool directly with QProcess and blocks for up to 30 s.
 */
#include "PopplerTool.h"

#include <QProcess>

namespace corvane::test {

PopplerRun runPopplerTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  PopplerRun run;
  // A crash counts as unfinished, just like a timeout or a failed start.
  run.finished = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
  run.exitCode = process.exitCode();
  run.output = process.readAllStandardOutput();
  run.errors = process.readAllStandardError();
  return run;
}

}  // namespace corvane::test
