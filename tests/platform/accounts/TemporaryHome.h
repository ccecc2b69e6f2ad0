#pragma once
// Points HOME and the XDG folders at a fresh temporary folder for its lifetime, then puts the
// previous values back.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

namespace corvane::platform::local {

class TemporaryHome {
 public:
  TemporaryHome();
  ~TemporaryHome();
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  QString path() const { return folder_.path(); }
  // A path inside the temporary home.
  QString file(const QString& name) const { return folder_.filePath(name); }

 private:
  QTemporaryDir folder_;
  QList<QPair<QByteArray, QByteArray>> saved_;
};

}  // namespace corvane::platform::local
