#pragma once
// A modal bottom sheet: a panel rising from the bottom edge of the window, rounded at the top,
// holding the content widget, with an optional drag handle above it. GUI thread only.

#include <QColor>

#include "ui/ModalRoute.h"

namespace corvane::ui {

struct BottomSheetOptions {
  bool barrierDismissible = true;
  QColor barrierColor;     // invalid: the theme's
  QColor background;       // invalid: the theme's dialog background
  qreal heightFactor = 0;  // share of the window's height; 0: the content's size hint
  int fixedHeight = 0;     // logical pixels, handle included; 0: by heightFactor or content
  qreal topRadius = 20;
  int maxWidth = 640;
  bool showHandle = true;
};

class BottomSheet : public ModalRoute {
  Q_OBJECT

 public:
  static BottomSheet* open(QWidget* context, QWidget* content,
                           const BottomSheetOptions& options = {});

 protected:
  QRect contentGeometry() const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  BottomSheet(QWidget* context, QWidget* content, const BottomSheetOptions& options);
  QRect sheetGeometry() const;

  BottomSheetOptions _sheet;
};

}  // namespace corvane::ui
