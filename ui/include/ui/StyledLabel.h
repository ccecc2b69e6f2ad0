#pragma once
// A label made with its text style in one step: the screens' fixed texts. GUI thread only.

#include <QLabel>

#include "ui/TextStyle.h"

namespace corvane::ui {

class StyledLabel : public QLabel {
  Q_OBJECT

 public:
  StyledLabel(const QString& text, const TextStyle& style, QWidget* parent = nullptr);
};

}  // namespace corvane::ui
