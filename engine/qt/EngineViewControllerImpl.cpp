/*
 * Builds the engine behind an EngineViewController: it resolves the project's assets folder and
 * application library against the executable's folder, loads the entry point, then creates the
 * engine and the view and starts the application. Any failure stops the constructor early, writes
 * one line to standard error, and leaves engine_ and view_ null. The application_ member is
 * declared first, so it exists before the constructor body calls resolveAgainstExecutableFolder,
 * which needs the application object.
 */
#include "EngineViewControllerImpl.h"

#include <QCoreApplication>

#include <cstdio>

#include "ExecutableFolder.h"
#include "PathText.h"

namespace corvane::engine {

namespace {

// Prefixes the message with the application's name and flushes at once.
void reportFailure(const std::string& text) {
  const QByteArray program = QCoreApplication::applicationName().toUtf8();
  std::fprintf(stderr, "%s: %s\n", program.constData(), text.c_str());
  std::fflush(stderr);
}

}  // namespace

EngineViewController::Impl::Impl(int width, int height, const EngineProject& project) {
  const std::filesystem::path assets = resolveAgainstExecutableFolder(project.assetsPath);
  // The error_code overload makes a missing or unreadable folder return false rather than throw.
  std::error_code error;
  if (!std::filesystem::is_directory(assets, error)) {
    reportFailure("cannot find the assets folder " + toUtf8(project.assetsPath));
    return;
  }
  const AppEntryPoint entry = loadEntryPoint(project);
  // loadEntryPoint has already reported why, so the constructor only returns.
  if (!entry) return;
  engine_ = std::make_unique<QtEngine>(toQString(assets));
  view_ = std::make_unique<QtEngineView>(width, height);
  // startApplication only queues the entry point, so the host can register its plug-ins against
  // engine() before the application runs.
  engine_->startApplication(entry, view_->widget(), project.entryPointArguments);
}

EngineViewController::Impl::~Impl() {
  view_.reset();
  engine_.reset();
  // application_ is declared first, so it is destroyed after this body, once every Qt object above
  // is gone.
  library_.reset();
}

AppEntryPoint EngineViewController::Impl::loadEntryPoint(const EngineProject& project) {
  // The path as the project wrote it, unresolved, is the one shown in messages.
  const std::string shownPath = toUtf8(project.applicationLibraryPath);
  auto library = std::make_unique<ApplicationLibrary>(
      resolveAgainstExecutableFolder(project.applicationLibraryPath));
  if (!library->loaded()) {
    reportFailure("cannot load the application library " + shownPath + ": " + library->error());
    return nullptr;
  }
  // An empty entryPointName falls back to kDefaultEntryPoint.
  const std::string name =
      project.entryPointName.empty() ? std::string(kDefaultEntryPoint) : project.entryPointName;
  const AppEntryPoint entry = library->entryPoint(name);
  if (!entry) {
    reportFailure("the application library " + shownPath + " has no entry point " + name + ": " +
                  library->error());
    return nullptr;
  }
  // The library is kept only once both loading and the symbol lookup succeed; on failure the local
  // unique_ptr releases it.
  library_ = std::move(library);
  return entry;
}

void EngineViewController::Impl::forceRedraw() {
  if (engine_) engine_->forceRedraw();
}

}  // namespace corvane::engine
