#pragma once
// The open-file dialog of Qt Widgets, filtered to the image formats Qt can read, opening in the
// user's Pictures folder (Documents when there is none).
// GUI thread only.

#include "platform/FilePicker.h"

namespace corvane::platform::local {

class QtFilePicker : public FilePicker {
 public:
  QFuture<std::optional<PickedFile>> pickImage() override;
};

}  // namespace corvane::platform::local
