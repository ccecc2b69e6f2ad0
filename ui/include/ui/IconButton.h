#pragma once
// A round, borderless button showing one icon (the eye of a password field, a close ✕, a bin).
// Its accessible name is the text given; `setTooltipShown` also shows it as a tooltip.
// GUI thread only.

#include <QAbstractButton>

#include "ui/Icon.h"

namespace corvane::ui {

class IconButton : public QAbstractButton {
  Q_OBJECT

 public:
  IconButton(const Icon& icon, const QString& accessibleName, QWidget* parent = nullptr);

  const Icon& icon() const { return _icon; }
  void setIcon(const Icon& icon);
  void setGlyph(const QString& glyph);
  void setTooltipShown(bool shown);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Icon _icon;
  bool _hovered = false;
};

}  // namespace corvane::ui
