#pragma once
// An open-file dialog that answers with the files a test queues, one per request, and
// nothing (a cancelled dialog) once the queue is empty. GUI thread only.

#include <QList>

#include <memory>

#include "platform/FilePicker.h"
#include "services/AppServices.h"

namespace corvane::test {

class TestFilePicker : public platform::FilePicker {
 public:
  QFuture<std::optional<platform::PickedFile>> pickImage() override {
    ++requests;
    if (queued.isEmpty()) return QtFuture::makeReadyFuture(std::optional<platform::PickedFile>());
    return QtFuture::makeReadyFuture(std::optional<platform::PickedFile>(queued.takeFirst()));
  }
  QList<platform::PickedFile> queued;
  int requests = 0;

  // Makes a TestFilePicker the application's open-file dialog.
  static std::shared_ptr<TestFilePicker> install() {
    auto picker = std::make_shared<TestFilePicker>();
    app::AppServices installed = app::services();
    installed.filePicker = picker;
    app::installServices(std::move(installed));
    return picker;
  }
};

}  // namespace corvane::test
