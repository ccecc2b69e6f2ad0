#pragma once
// The Qt application object for a host that has none (the Windows host): made on the host's UI
// thread and driven by the host's own message loop, since nobody calls exec(). A host that
// made its own (the Linux one) keeps it, and this object does nothing. UI thread only.

#include <QApplication>
#include <QByteArray>
#include <QTimer>

#include <memory>

namespace corvane::engine {

class HostLoopApplication {
 public:
  HostLoopApplication();
  // Deletes the application object it made, after everything Qt of the engine is gone.
  ~HostLoopApplication();
  HostLoopApplication(const HostLoopApplication&) = delete;
  HostLoopApplication& operator=(const HostLoopApplication&) = delete;

 private:
  void make();

  // QApplication keeps references to its arguments for its whole life.
  QList<QByteArray> arguments_;
  std::vector<char*> argv_;
  int argc_ = 0;
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<QTimer> deferredDeletes_;
};

}  // namespace corvane::engine
