#pragma once
// The application's diagnostic lines. Any thread; each line is written whole and flushed.

#include <QString>

#include <exception>

namespace corvane::app {

class ConsoleLine {
 public:
  ConsoleLine() = delete;

  // Writes `line` and a line break to standard output, where the Parts' console lines go.
  static void print(const QString& line);
  // Writes `prefix` followed by the error's text, as print() does.
  static void printError(const QString& prefix, const std::exception& error);
  // Writes "Unhandled Exception: " and `text` to standard error, as the toolkit reports an error
  // that no handler caught.
  static void printUnhandled(const QString& text);
};

}  // namespace corvane::app
