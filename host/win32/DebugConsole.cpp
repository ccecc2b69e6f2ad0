#include "DebugConsole.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "engine/EngineViewController.h"

namespace corvane::host {

void OpenDebugConsole() {
  if (!AllocConsole()) return;

  FILE* reopened = nullptr;
  if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
  if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);

  // The C++ streams keep their own view of the C streams until told to look again.
  std::ios::sync_with_stdio();
  engine::resyncOutputStreams();
}

}  // namespace corvane::host
