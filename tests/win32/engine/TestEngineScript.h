#pragma once
// What the host tests' Win32 engine is told to do, and what it saw. One per process, UI thread
// only. A new process starts from the CORVANE_TEST_ENGINE_* environment variables:
//   CORVANE_TEST_ENGINE_FAIL    "engine" or "view": that part cannot be made
//   CORVANE_TEST_ENGINE_REPORT  a file that receives the project handed to the engine

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineProject.h"

namespace corvane::engine::testing {

class TestEngine;

struct RegistrarRequest {
  std::string pluginName;  // the name a registrar was asked for
  HWND viewParent;         // the engine view's parent at that moment
};

struct OfferedMessage {
  HWND window;
  UINT message;
};

struct TestEngineScript {
  static TestEngineScript& Current();
  // Back to the environment's settings, with an empty log.
  void Reset();
  // Stops holding frames and renders the frame that was held, if any.
  void ReleaseFrames();

  // What the engine does.
  bool failEngine = false;
  bool failView = false;
  bool holdFrames = false;  // frames asked for are held until ReleaseFrames
  int monitorDpi = 96;
  std::map<UINT, std::intptr_t> hookAnswers;  // messages the top-level hook answers
  std::wstring reportPath;

  // What it saw.
  std::optional<EngineProject> project;
  int viewWidth = 0;
  int viewHeight = 0;
  std::vector<HMONITOR> dpiQueries;
  std::vector<OfferedMessage> offeredMessages;
  std::vector<RegistrarRequest> registrarRequests;
  int fontReloads = 0;
  int framesRendered = 0;
  int viewFocusGained = 0;
  int controllersDeleted = 0;
  int streamResyncs = 0;

  // The running engine and its view window, while a controller exists.
  TestEngine* engine = nullptr;
  HWND view = nullptr;
};

}  // namespace corvane::engine::testing
