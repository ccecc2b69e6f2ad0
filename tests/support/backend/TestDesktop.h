#pragma once
// The embedded desktop, with a Documents folder of the test's choosing and a record of what
// it was asked to open. GUI thread only.

#include <QFuture>
#include <QStringList>

#include <memory>

#include "local/LocalDesktopServices.h"
#include "services/AppServices.h"

namespace corvane::test {

class TestDesktop : public platform::local::LocalDesktopServices {
 public:
  explicit TestDesktop(QString documents) : documents_(std::move(documents)) {}
  QString documentsFolder() const override { return documents_; }
  QFuture<bool> openFile(const QString& path) override {
    opened << path;
    return QtFuture::makeReadyFuture(true);
  }
  QStringList opened;

  // Makes a TestDesktop over `documents` the application's desktop.
  static std::shared_ptr<TestDesktop> install(const QString& documents) {
    auto desktop = std::make_shared<TestDesktop>(documents);
    app::AppServices installed = app::services();
    installed.desktop = desktop;
    app::installServices(std::move(installed));
    return desktop;
  }

 private:
  QString documents_;
};

}  // namespace corvane::test
