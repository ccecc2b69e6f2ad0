#include "PopplerTool.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <windows.h>

namespace corvane::test {

namespace {

// Wine's own export: the Unix path of a path of this system.
QString unixPathOf(const QString& path) {
  using Converter = char* (*)(const wchar_t*);
  static const auto convert = reinterpret_cast<Converter>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!convert) return {};
  const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
  char* unix = convert(native.c_str());
  if (!unix) return {};
  const QString converted = QString::fromUtf8(unix);
  HeapFree(GetProcessHeap(), 0, unix);
  return converted;
}

QString quoted(const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

QByteArray contentOf(const QString& file) {
  QFile in(file);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

}  // namespace

// Wine starts a Unix program without a process to wait for or an exit code to read, so a shell
// runs the tool, writes its output, its errors and then its exit code into files, and the test
// waits for the last one.
PopplerRun runPopplerTool(const QString& program, const QStringList& arguments) {
  PopplerRun run;
  QTemporaryDir exchange;
  const QString unixExchange = unixPathOf(exchange.path());
  if (!exchange.isValid() || unixExchange.isEmpty()) return run;

  QStringList command{quoted(QStringLiteral("/usr/bin/") + program)};
  for (const QString& argument : arguments) {
    const bool isPath =
        QDir::isAbsolutePath(argument) && argument.size() > 2 && argument.at(1) == QLatin1Char(':');
    command << quoted(isPath ? unixPathOf(argument) : argument);
  }
  const QString script =
      QStringLiteral("%1 >%2/out 2>%2/err; echo $? >%2/code.part; mv %2/code.part %2/code")
          .arg(command.join(QLatin1Char(' ')), quoted(unixExchange));
  std::wstring commandLine =
      (QStringLiteral("/bin/sh -c \"") + script + QLatin1Char('"')).toStdWString();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &started))
    return run;
  if (started.hProcess) CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);

  const QString codeFile = exchange.filePath(QStringLiteral("code"));
  const QDeadlineTimer deadline(30000);
  while (!QFile::exists(codeFile) && !deadline.hasExpired()) QThread::msleep(10);
  if (!QFile::exists(codeFile)) return run;
  run.finished = true;
  run.exitCode = contentOf(codeFile).trimmed().toInt();
  run.output = contentOf(exchange.filePath(QStringLiteral("out")));
  run.errors = contentOf(exchange.filePath(QStringLiteral("err")));
  return run;
}

}  // namespace corvane::test
