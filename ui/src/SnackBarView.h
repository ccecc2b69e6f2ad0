#pragma once
// The widget of one shown snack-bar message: a full-width bar on the bottom edge of its page,
// above the page's other children, following the page's size.

#include <QColor>
#include <QWidget>

#include "ui/SnackBar.h"

class QLabel;

namespace corvane::ui {

class Button;

class SnackBarView : public QWidget {
  Q_OBJECT

 public:
  SnackBarView(const SnackBar& message, QWidget* page);

  QString text() const;
  Button* actionButton() const { return _action; }

 signals:
  void actionPressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeOnPage();

  QColor _background;
  QLabel* _text = nullptr;
  Button* _action = nullptr;
};

}  // namespace corvane::ui
