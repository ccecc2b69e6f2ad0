#include "../ApplicationLibrary.h"

#include <dlfcn.h>

namespace corvane::engine {

namespace {

std::string lastLoaderError() {
  const char* text = dlerror();
  return text ? std::string(text) : std::string("unknown error");
}

}  // namespace

ApplicationLibrary::ApplicationLibrary(const std::filesystem::path& file) {
  // RTLD_NODELETE: Qt keeps pointers into the library after we let go of it - the meta-objects
  // of its classes in the meta-type registry, posted events and deferred deletes of its widgets,
  // its static strings - and reads them until the process exits. Unmapping the code when the
  // controller goes would leave those dangling, so the library stays mapped until exit.
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle_) error_ = lastLoaderError();
}

ApplicationLibrary::~ApplicationLibrary() {
  if (handle_) dlclose(handle_);
}

AppEntryPoint ApplicationLibrary::entryPoint(const std::string& name) {
  if (!handle_) return nullptr;
  dlerror();
  void* symbol = dlsym(handle_, name.c_str());
  if (!symbol) {
    error_ = lastLoaderError();
    return nullptr;
  }
  return reinterpret_cast<AppEntryPoint>(symbol);
}

}  // namespace corvane::engine
