#pragma once
// An error's own text, as the messages and console lines print it after their fixed prefix.

#include <QString>

#include <exception>

namespace corvane::app {

// A cloud error as "[code] message"; an error raised inside thread-pool work (which Qt wraps)
// as the original error's text; anything else as its what().
QString errorText(const std::exception& error);

// Writes "Unhandled Exception: " and the error's text to standard error.
void reportUnhandled(const std::exception& error);

}  // namespace corvane::app
