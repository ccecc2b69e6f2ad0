// A tiny application library for the engine's and the host's tests. It fills the view with one
// page and reports what it was given to the test's probe, when one is published. Its arguments:
// "--first-page-delay-ms N" blocks N milliseconds before the first page, as a slow start would.

#include <QLabel>
#include <QVBoxLayout>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "TestProbe.h"
#include "engine/AppEntry.h"
#include "engine/PluginRegistrar.h"
#include "platform/ServiceNames.h"

namespace {

using corvane::engine::AppEntryContext;
using corvane::engine::testing::TestProbe;

void say(const std::string& line) {
  std::printf("test app: %s\n", line.c_str());
  std::fflush(stdout);
}

int firstPageDelayMs(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "--first-page-delay-ms") return std::stoi(arguments[i + 1]);
  }
  return 0;
}

void reportPublishedServices(const AppEntryContext& context) {
  namespace services = corvane::platform::services;
  for (const char* name :
       {services::kDocumentDatabase, services::kAuthentication, services::kCloudApp,
        services::kObjectStorage, services::kDesktopServices}) {
    if (context.plugins->service<void>(name)) say(std::string("service ") + name);
  }
}

QWidget* buildFirstPage(QWidget* view) {
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* page = new QLabel(QStringLiteral("Page de test"), view);
  page->setObjectName(QStringLiteral("testPage"));
  layout->addWidget(page);
  return page;
}

void start(AppEntryContext* context, const char* entryName) {
  say("entry started");
  reportPublishedServices(*context);
  if (const int delay = firstPageDelayMs(context->arguments); delay > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  }
  QWidget* page = buildFirstPage(context->view);
  say("first page ready");

  const auto probe =
      context->plugins->service<TestProbe>(corvane::engine::testing::kTestProbeService);
  if (!probe) return;
  ++probe->entryRuns;
  probe->entryName = entryName;
  probe->arguments = context->arguments;
  probe->view = context->view;
  probe->assetsPath = context->assetsPath;
  probe->page = page;
  QObject::connect(page, &QObject::destroyed,
                   [log = probe->log] { log->push_back("page destroyed"); });
}

}  // namespace

extern "C" Q_DECL_EXPORT void corvane_app_main(AppEntryContext* context) {
  start(context, "default");
}

extern "C" Q_DECL_EXPORT void corvane_test_named_entry(AppEntryContext* context) {
  start(context, "named");
}
