#pragma once
// A page's full-size background: the page background gradient. The sign-in page and the
// navigation shell put their content on one. GUI thread only.

#include <QWidget>

namespace corvane::app {

class PageBackground : public QWidget {
  Q_OBJECT

 public:
  explicit PageBackground(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvane::app
