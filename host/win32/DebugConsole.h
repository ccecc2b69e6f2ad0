#pragma once
// A console for a program started without one, so a debugging session sees the diagnostics.
// Main thread, before any output is written.

namespace corvane::host {

// Allocates a new console and reopens standard output and standard error on it; does nothing
// when no console can be allocated.
void OpenDebugConsole();

}  // namespace corvane::host
