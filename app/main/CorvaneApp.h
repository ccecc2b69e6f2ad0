#pragma once
// The root of the whole user interface: it gives the application the dark theme and holds the
// page stack, whose home page is a fresh sign-in page; every later page is pushed by the
// screens themselves. A session that the accounts service ends by itself (its renewal refused)
// leads back to a fresh sign-in page, as a sign-out does. Make it once, after the fonts are
// loaded and the services installed. GUI thread only.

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
  void _returnToSignIn();

  ui::Navigator* _navigator = nullptr;
};

}  // namespace corvane::app
