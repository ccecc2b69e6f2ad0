#pragma once
// Runs one of Debian's poppler-utils programs to its end, from a Linux test or from a Windows
// test under Wine (posix/, windows/). Arguments that are file paths of the running system are
// handed over as the tool sees them.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvane::test {

struct PopplerRun {
  bool finished = false;  // false: it could not start or ran out of time
  int exitCode = -1;
  QByteArray output;
  QByteArray errors;
};

// `program` is the tool's name ("pdftotext", …); waits at most 30 s.
PopplerRun runPopplerTool(const QString& program, const QStringList& arguments);

}  // namespace corvane::test
