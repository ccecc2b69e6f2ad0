#include "HostLoopApplication.h"

#include <QEvent>

namespace corvane::engine {

namespace {

constexpr int kDeferredDeleteSweepMs = 100;

QList<QByteArray> applicationArguments() {
  QList<QByteArray> arguments{QByteArrayLiteral("corvane")};
#ifdef _WIN32
  // FreeType, which draws the Linux program's text, lays text out with the same metrics here:
  // DirectWrite measures a font's average character width otherwise, and word-wrapped labels
  // then break their lines elsewhere (a dialog's title on two lines). Qt's GDI engine also
  // leaves typed text undrawn on some systems (Wine among them). A platform chosen through
  // QT_QPA_PLATFORM still wins.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    arguments << QByteArrayLiteral("-platform") << QByteArrayLiteral("windows:fontengine=freetype");
  }
#endif
  return arguments;
}

}  // namespace

HostLoopApplication::HostLoopApplication() {
  if (!QCoreApplication::instance()) make();
}

HostLoopApplication::~HostLoopApplication() {
  deferredDeletes_.reset();
  application_.reset();
}

void HostLoopApplication::make() {
  arguments_ = applicationArguments();
  for (QByteArray& argument : arguments_) argv_.push_back(argument.data());
  argv_.push_back(nullptr);
  argc_ = static_cast<int>(arguments_.size());
  application_ = std::make_unique<QApplication>(argc_, argv_.data());
  // The host's window closes the program, never Qt's last window.
  QApplication::setQuitOnLastWindowClosed(false);

  // Qt runs a deleteLater() called outside any event it delivered only from inside an event loop
  // of its own, which never runs here: such deletes are swept from a timer, which is Qt-delivered.
  deferredDeletes_ = std::make_unique<QTimer>();
  deferredDeletes_->setInterval(kDeferredDeleteSweepMs);
  QObject::connect(deferredDeletes_.get(), &QTimer::timeout,
                   [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
  deferredDeletes_->start();
}

}  // namespace corvane::engine
