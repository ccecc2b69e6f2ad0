// The yardstick of the start-up benchmark: a bare Qt Widgets window of corvane_desk's size,
// titled like it, and nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare_window"));
  window.setGeometry(10, 10, 1280, 720);
  window.show();
  return application.exec();
}
