#pragma once
// The owners section: a fixed placeholder (header and a panel of explanatory text) with no
// data and no controls. GUI thread only.

#include <QWidget>

namespace corvane::app {

class DesktopProprietairesScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DesktopProprietairesScreen(QWidget* parent = nullptr);
};

}  // namespace corvane::app
