#pragma once
// The root of the whole user interface: it gives the application the dark theme and holds the
// page stack, whose home page is a fresh sign-in page; every later page is pushed by the
// screens themselves. Make it once, after the fonts are loaded. GUI thread only.

#include <QWidget>

namespace corvane::ui {
class Navigator;
}

namespace corvane::app {

class CorvaneApp : public QWidget {
  Q_OBJECT

 public:
  explicit CorvaneApp(QWidget* parent = nullptr);

  ui::Navigator* navigator() const { return _navigator; }

 private:
  ui::Navigator* _navigator = nullptr;
};

}  // namespace corvane::app
