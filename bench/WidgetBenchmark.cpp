#include "WidgetBenchmark.h"

#include "TargetReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace corvane::bench {

namespace {

// A line of the kernel's view of this process, such as "VmRSS:", in kB.
long statusKilobytes(const QByteArray& field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').first().toLong();
  }
  return 0;
}

}  // namespace

long residentKilobytes() { return statusKilobytes("VmRSS:"); }

long peakResidentKilobytes() { return statusKilobytes("VmHWM:"); }

void resetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

}  // namespace corvane::bench

// The screens keep their data under the user's home: a temporary one keeps runs apart. The exit
// status says whether every declared target was met.
int main(int argc, char** argv) {
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
  qputenv("HOME", home.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  corvane::bench::TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.reportTargets() ? 0 : 1;
}
