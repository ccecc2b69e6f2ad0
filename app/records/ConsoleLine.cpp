/*
 * Writes diagnostics as single UTF-8 lines. print and printError go to standard output and
 * printUnhandled to standard error, each flushed at once.
 */
#include "records/ConsoleLine.h"

#include <cstdio>

#include "records/ErrorText.h"

namespace corvane::app {

void ConsoleLine::print(const QString& line) {
  // The flush after each line keeps the output visible even if the process ends abruptly.
  std::fprintf(stdout, "%s\n", qUtf8Printable(line));
  std::fflush(stdout);
}

void ConsoleLine::printError(const QString& prefix, const std::exception& error) {
  print(prefix + errorText(error));
}

void ConsoleLine::printUnhandled(const QString& text) {
  std::fprintf(stderr, "Unhandled Exception: %s\n", qUtf8Printable(text));
  std::fflush(stderr);
}

}  // namespace corvane::app
