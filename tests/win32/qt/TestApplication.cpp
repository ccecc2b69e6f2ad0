// The application library of the Qt engine's tests under Wine, installed as data\app.so beside
// corvane_desk.exe. What it is given and what reaches it - timers, posted events, a coroutine,
// keys, the view's size, fonts, the host window's messages - goes to standard output, one
// "test app: ..." line each, for the script that drives the program. Its arguments:
// "--first-page-delay-ms N" blocks N milliseconds before the first page, as a slow start would.

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoroFuture>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/AppEntry.h"
#include "engine/PluginRegistrar.h"

namespace {

using corvane::engine::AppEntryContext;

// Answered by the application's native event filter when the host's window receives it.
constexpr const wchar_t* kHookMessageName = L"CorvaneTestHook";
constexpr qintptr kHookAnswer = 4321;
// The family of the font file the test adds to the assets while the program runs.
const QString kLateFont = QStringLiteral("Corvan Sans");

void say(const QString& line) {
  std::printf("test app: %s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

void sayViewSize(const QWidget* view) {
  say(QStringLiteral("view %1x%2").arg(view->width()).arg(view->height()));
}

HWND topLevelOf(QWidget* view) {
  return GetAncestor(reinterpret_cast<HWND>(view->winId()), GA_ROOT);
}

int firstPageDelayMs(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "--first-page-delay-ms") return std::stoi(arguments[i + 1]);
  }
  return 0;
}

QString lateFontState() {
  return QFontDatabase::families().contains(kLateFont) ? QStringLiteral("present")
                                                       : QStringLiteral("absent");
}

// Tells whether the host's window was still hidden when the page was first painted.
class FirstPaintWitness : public QLabel {
 public:
  FirstPaintWitness(QWidget* view) : QLabel(QStringLiteral("Page de test"), view), view_(view) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!painted_) {
      painted_ = true;
      say(QStringLiteral("first paint, window %1")
              .arg(IsWindowVisible(topLevelOf(view_)) ? "shown" : "hidden"));
    }
    QLabel::paintEvent(event);
  }

 private:
  QWidget* view_;
  bool painted_ = false;
};

// Reports the view's size, and events posted to it.
class ViewWatcher : public QObject {
 public:
  explicit ViewWatcher(QWidget* view) : QObject(view) { view->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) sayViewSize(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) {
      say(QStringLiteral("posted event delivered"));
      return true;
    }
    return QObject::event(event);
  }
};

// Answers the hook message on the host's top-level window, and deletes an object later from
// there: code that runs outside any event Qt delivers.
class HookFilter : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit HookFilter(QWidget* view)
      : QObject(view), view_(view), message_(RegisterWindowMessageW(kHookMessageName)) {}

  // Popups and tool tips open where the view maps its points to the screen.
  void sayWhereTheViewMaps() const {
    const QPoint mapped = view_->mapToGlobal(QPoint(0, 0));
    POINT client{0, 0};
    ClientToScreen(topLevelOf(view_), &client);
    say(QStringLiteral("view origin maps to %1,%2, the window's client area is at %3,%4")
            .arg(mapped.x())
            .arg(mapped.y())
            .arg(client.x)
            .arg(client.y));
  }

  bool nativeEventFilter(const QByteArray&, void* message, qintptr* result) override {
    const MSG* native = static_cast<const MSG*>(message);
    if (native->message != message_ || native->hwnd != topLevelOf(view_)) return false;
    auto* doomed = new QObject;
    QObject::connect(doomed, &QObject::destroyed,
                     [] { say(QStringLiteral("deferred delete ran")); });
    doomed->deleteLater();
    say(QStringLiteral("hook answered"));
    sayWhereTheViewMaps();
    *result = kHookAnswer;
    return true;
  }

 private:
  QWidget* view_;
  UINT message_;
};

QCoro::Task<> answerFromAWorkerThread(QPointer<QWidget> view) {
  const int answer = co_await QtConcurrent::run([] { return 42; });
  if (!view) co_return;
  say(QStringLiteral("coroutine resumed with %1").arg(answer));
}

void reportWhatWasGiven(const AppEntryContext& context) {
  QStringList arguments;
  for (const auto& argument : context.arguments) arguments << QString::fromStdString(argument);
  say(QStringLiteral("arguments [%1]").arg(arguments.join(QLatin1Char('|'))));
  // The host's stand-in plug-ins each publish a marker under their own name.
  QStringList plugins;
  for (const auto& name : context.plugins->pluginOrder()) {
    if (context.plugins->service<void>(name)) plugins << QString::fromStdString(name);
  }
  say(QStringLiteral("plug-ins %1").arg(plugins.join(QLatin1Char(','))));
  say(QStringLiteral("%1 %2").arg(kLateFont, lateFontState()));
  sayViewSize(context.view);
}

// Whether the field's text shows: some font engines leave it blank. Its frame and a text cursor
// stay out of the count.
bool textIsDrawn(QLineEdit* field) {
  constexpr int kFewestTextPixels = 40;
  const QImage image = field->grab().toImage();
  const QRect inside = image.rect().adjusted(4, 4, -4, -4);
  int dark = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) ++dark;
    }
  }
  return dark >= kFewestTextPixels;
}

// Covers the whole view and paints all of itself, as the application's pages do: Qt then paints
// the page and never the view behind it.
class OpaquePage : public QWidget {
 public:
  explicit OpaquePage(QWidget* view) : QWidget(view) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

void buildFirstPage(QWidget* view) {
  auto* viewLayout = new QVBoxLayout(view);
  viewLayout->setContentsMargins(0, 0, 0, 0);
  auto* page = new OpaquePage(view);
  viewLayout->addWidget(page);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new FirstPaintWitness(view));
  auto* field = new QLineEdit(page);
  layout->addWidget(field);
  QObject::connect(field, &QLineEdit::textChanged, [field](const QString& text) {
    say(QStringLiteral("typed %1, %2").arg(text, textIsDrawn(field) ? "drawn" : "not drawn"));
  });
  field->setFocus();
}

// Work asked for after the first frame, as the application's remaining fonts are: it is to run
// once the host's window shows the page, and not before.
void sayWhenTheFirstFrameIsShown(AppEntryContext& context) {
  QWidget* view = context.view;
  context.afterFirstFrameShown([view] {
    say(QStringLiteral("first frame shown, window %1")
            .arg(IsWindowVisible(topLevelOf(view)) ? "shown" : "hidden"));
  });
}

void watchTheLoop(QWidget* view) {
  auto* watcher = new ViewWatcher(view);
  QTimer::singleShot(50, view, [] { say(QStringLiteral("timer fired")); });
  QCoreApplication::postEvent(watcher, new QEvent(QEvent::User));
  std::thread([view = QPointer<QWidget>(view)] {
    QMetaObject::invokeMethod(
        qApp,
        [view] {
          if (view) say(QStringLiteral("queued call from another thread"));
        },
        Qt::QueuedConnection);
  }).detach();
  answerFromAWorkerThread(view);
  QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, view, [] {
    say(QStringLiteral("fonts changed, %1 %2").arg(kLateFont, lateFontState()));
  });
  qApp->installNativeEventFilter(new HookFilter(view));
  QObject::connect(view, &QObject::destroyed, [] { say(QStringLiteral("view destroyed")); });
}

}  // namespace

extern "C" __declspec(dllexport) void corvane_app_main(AppEntryContext* context) {
  say(QStringLiteral("entry started"));
  reportWhatWasGiven(*context);
  if (const int delay = firstPageDelayMs(context->arguments); delay > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  }
  buildFirstPage(context->view);
  sayWhenTheFirstFrameIsShown(*context);
  watchTheLoop(context->view);
  say(QStringLiteral("first page ready"));
}
