// The Qt engine inside a plain Win32 message loop, as corvane_desk.exe runs it: no QApplication
// before the engine makes one, no exec(), only GetMessageW-style dispatching.

#include <gtest/gtest.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QRawFont>
#include <QWidget>
#include <QtEndian>

#include <windows.h>

#include <memory>

#include "MessagePump.h"
#include "engine/EngineViewController.h"

namespace corvane::engine {
namespace {

using host::testing::MessagePump;

// The tests' application library sits in data\ beside this executable, as the program ships it.
EngineProject shippedProject() {
  EngineProject project;
  project.assetsPath = L"data\\assets";
  project.icuDataPath = L"data\\icudtl.dat";
  project.applicationLibraryPath = L"data\\app.so";
  return project;
}

class AnsweringFilter : public QAbstractNativeEventFilter {
 public:
  explicit AnsweringFilter(UINT message) : message_(message) {}
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
    if (eventType != "windows_generic_MSG" || static_cast<MSG*>(message)->message != message_) {
      return false;
    }
    *result = 55;
    return true;
  }

 private:
  UINT message_;
};

class HostLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QCoreApplication::instance(), nullptr) << "the engine makes the application";
    controller_ = std::make_unique<EngineViewController>(320, 200, shippedProject());
    ASSERT_NE(controller_->engine(), nullptr);
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    // The application starts and draws its first frame; then Qt has nothing left to do.
    bool rendered = false;
    controller_->engine()->setNextFrameCallback([&] { rendered = true; });
    controller_->forceRedraw();
    ASSERT_TRUE(pump_.RunUntil([&] { return rendered; }));
    pump_.RunFor(300);
  }
  void TearDown() override {
    controller_.reset();
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the engine deletes what it made";
  }

  MessagePump pump_;
  std::unique_ptr<EngineViewController> controller_;
};

TEST_F(HostLoopTest, ADeleteLaterCalledOutsideQtRunsInTheHostsLoop) {
  QPointer<QObject> doomed = new QObject;
  doomed->deleteLater();
  EXPECT_TRUE(pump_.RunUntil([&] { return doomed.isNull(); }, 2000));
}

TEST_F(HostLoopTest, TheTopLevelHookAnswersWithTheApplicationsNativeEventFilters) {
  HWND window = CreateWindowExW(0, L"Static", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  const UINT asked = WM_APP + 7;
  EXPECT_FALSE(controller_->handleTopLevelWindowMessage(window, asked, 0, 0).has_value());

  AnsweringFilter filter(asked);
  QCoreApplication::instance()->installNativeEventFilter(&filter);
  EXPECT_EQ(controller_->handleTopLevelWindowMessage(window, asked, 0, 0), 55);
  EXPECT_FALSE(controller_->handleTopLevelWindowMessage(window, WM_APP + 8, 0, 0).has_value());
  QCoreApplication::instance()->removeNativeEventFilter(&filter);
  DestroyWindow(window);
}

// The view hangs from the host's native window, where Qt's own notices of a new application font
// or palette do not reach; the theme sets both after the view exists.
TEST_F(HostLoopTest, PagesMadeInTheViewTakeTheApplicationsFontAndPaletteSetAfterIt) {
  QWidget* view = QWidget::find(reinterpret_cast<WId>(controller_->view()->nativeWindow()));
  ASSERT_NE(view, nullptr);
  QFont font(QStringLiteral("Courier New"));
  font.setPixelSize(23);
  QApplication::setFont(font);
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
  QApplication::setPalette(palette);
  pump_.RunFor(100);

  QWidget page(view);
  EXPECT_EQ(page.font().family().toStdString(), "Courier New");
  EXPECT_EQ(page.font().pixelSize(), 23);
  EXPECT_EQ(page.palette().color(QPalette::WindowText), QColor(1, 2, 3));
}

// Word-wrapped labels choose their width from the font's average character width: the Linux
// program's FreeType reads it from the font's OS/2 table, and so must the Windows program, or
// its texts break their lines elsewhere.
TEST_F(HostLoopTest, TextIsMeasuredWithTheAverageWidthTheFontStates) {
  QFont font = QApplication::font();
  font.setPixelSize(24);
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  ASSERT_GE(os2.size(), 4) << font.family().toStdString();
  const qreal stated = qFromBigEndian<qint16>(os2.constData() + 2) * 24.0 / raw.unitsPerEm();
  EXPECT_NEAR(QFontMetricsF(font).averageCharWidth(), stated, 0.05);
}

TEST(MonitorDpiTest, AnUnknownMonitorCountsAs96) { EXPECT_EQ(monitorDpi(nullptr), 96); }

}  // namespace
}  // namespace corvane::engine
