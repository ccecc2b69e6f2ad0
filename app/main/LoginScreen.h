#pragma once
// The sign-in page: the application's home page.

#include <QWidget>

namespace corvane::app {

class LoginScreen : public QWidget {
  Q_OBJECT

 public:
  explicit LoginScreen(QWidget* parent = nullptr);
};

}  // namespace corvane::app
