#pragma once
// The desktop around the application: the Documents folder, whole files, the default
// application for a file, the clipboard.

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace corvane::platform {

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;

  virtual QString documentsFolder() const = 0;
  virtual QFuture<void> writeFile(const QString& path, const QByteArray& bytes) = 0;
  virtual QFuture<QByteArray> readFile(const QString& path) = 0;
  // Answers whether the system accepted to open the file.
  virtual QFuture<bool> openFile(const QString& path) = 0;
  // Must be called on the UI thread.
  virtual void setClipboardText(const QString& text) = 0;
  virtual QString clipboardText() const = 0;
};

}  // namespace corvane::platform
