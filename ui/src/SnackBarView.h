#pragma once
// The widget of one shown snack-bar message: a full-width bar on the bottom edge of its page,
// following the page's size. In a navigator it sits beside the page, above it and above the
// sheets and dialogs opened over it, so a message about a sheet's work shows over the open
// sheet and its action can be pressed there. It shows only while its page does.

#include <QColor>
#include <QPointer>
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
  void followPage();

  QPointer<QWidget> _page;
  QColor _background;
  QLabel* _text = nullptr;
  Button* _action = nullptr;
};

}  // namespace corvane::ui
