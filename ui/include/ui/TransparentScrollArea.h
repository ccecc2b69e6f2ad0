#pragma once
// A vertical scroll area that draws nothing of its own, over the page's background, with a
// slim, faint scroll bar shown only when the content does not fit. Its widget follows its
// width. GUI thread only.

#include <QScrollArea>

namespace corvane::ui {

class TransparentScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit TransparentScrollArea(QWidget* parent = nullptr);
};

}  // namespace corvane::ui
