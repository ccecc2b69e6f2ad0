#pragma once
// The root of the whole user interface: the theme, and the page stack whose home is the
// sign-in page.

#include <QWidget>

namespace corvane::app {

class CorvaneApp : public QWidget {
  Q_OBJECT

 public:
  explicit CorvaneApp(QWidget* parent = nullptr);
};

}  // namespace corvane::app
