// The one symbol of the browser library: the program looks it up once the library is loaded.

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QtGlobal>

#include <unistd.h>

#include "WebEngineOAuthWindow.h"
#include "local/BrowserLibrary.h"

// Exported by QtGui for the web engine, declared only in its private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// Chromium's sandbox cannot start for the root user, who gets it switched off explicitly. The
// engine reads the flags when it starts, at the first window, so setting them here is in time.
void switchOffTheSandboxForRoot() {
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  }
}

void dropTheShareContext() {
  delete QOpenGLContext::globalShareContext();
  qt_gl_set_global_share_context(nullptr);
}

// The engine draws through an OpenGL context shared with the widgets and crashes without one.
// The program does not ask Qt for it before the application exists, as that would make every
// start-up pay for a GL context and its driver; the library makes it when it is loaded instead.
void shareAnOpenGLContextWithTheEngine() {
  if (QOpenGLContext::globalShareContext()) return;
  auto* context = new QOpenGLContext;
  context->create();
  qt_gl_set_global_share_context(context);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  qAddPostRoutine(dropTheShareContext);
}

}  // namespace

extern "C" Q_DECL_EXPORT corvane::platform::OAuthWindow* corvane_make_oauth_window(
    const QString& providerHost) {
  switchOffTheSandboxForRoot();
  shareAnOpenGLContextWithTheEngine();
  return new corvane::platform::local::WebEngineOAuthWindow(providerHost);
}
