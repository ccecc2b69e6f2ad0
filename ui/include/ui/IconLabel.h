#pragma once
// A widget showing one icon at its fixed size. Screen readers get `accessibleName` (set it when
// the icon means something on its own; decorative icons may leave it empty) with the role
// Graphic. GUI thread only.

#include <QWidget>

#include "ui/Icon.h"

namespace corvane::ui {

class IconLabel : public QWidget {
  Q_OBJECT

 public:
  explicit IconLabel(const Icon& icon = {}, QWidget* parent = nullptr);

  const Icon& icon() const { return _icon; }
  void setIcon(const Icon& icon);
  void setGlyph(const QString& glyph);
  void setColor(const QColor& color);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Icon _icon;
};

}  // namespace corvane::ui
