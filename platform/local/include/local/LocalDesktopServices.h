#pragma once
// The desktop of the signed-in person: the Documents folder, whole files, the default
// application for a file and the clipboard. File reads and writes complete on the global
// thread pool; failures are CloudError ("not-found", "invalid-argument", "internal") with a
// French sentence. Needs a QGuiApplication for openFile and the clipboard.

#include "platform/DesktopServices.h"

namespace corvane::platform::local {

class LocalDesktopServices : public DesktopServices {
 public:
  LocalDesktopServices() = default;

  QString documentsFolder() const override;
  // Replaces the file atomically, creating its folder when missing.
  QFuture<void> writeFile(const QString& path, const QByteArray& bytes) override;
  QFuture<QByteArray> readFile(const QString& path) override;
  // False at once for a path that is not a file; the opening itself runs on the UI thread.
  QFuture<bool> openFile(const QString& path) override;
  void setClipboardText(const QString& text) override;
  QString clipboardText() const override;
};

}  // namespace corvane::platform::local
