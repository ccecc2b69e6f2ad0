#pragma once
// The system's open-file dialog, asked for one image file. GUI thread only.

#include <QFuture>
#include <QString>

#include <optional>

namespace corvane::platform {

struct PickedFile {
  QString path;  // where to read it
  QString name;  // its file name with the extension, as the user saw it
};

class FilePicker {
 public:
  virtual ~FilePicker() = default;

  // Nothing when the user cancels.
  virtual QFuture<std::optional<PickedFile>> pickImage() = 0;
};

}  // namespace corvane::platform
