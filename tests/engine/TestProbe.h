#pragma once
// What the test application library reports back to the test that started it: the test
// publishes one under kTestProbeService, the library fills it in.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace corvane::engine::testing {

inline constexpr const char* kTestProbePlugin = "TestProbePlugin";
inline constexpr const char* kTestProbeService = "test.Probe";

struct TestProbe {
  int entryRuns = 0;
  std::string entryName;
  std::vector<std::string> arguments;
  QWidget* view = nullptr;
  std::string assetsPath;
  QPointer<QWidget> page;
  // Shared with the test so that it outlives the probe; the page adds "page destroyed".
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

}  // namespace corvane::engine::testing
