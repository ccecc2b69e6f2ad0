#pragma once
// A one-line label that cuts its text with an ellipsis when it is too long for its width.
// text() and the accessible name stay the whole text. GUI thread only.

#include <QLabel>

#include "ui/TextStyle.h"

namespace corvane::ui {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);
  ElidedLabel(const QString& text, const TextStyle& style, QWidget* parent = nullptr);

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvane::ui
