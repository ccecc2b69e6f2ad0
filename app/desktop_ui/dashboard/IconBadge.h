#pragma once
// An icon on a faint square or disc of its own colour, as the dashboard's cards and rows show
// them. GUI thread only.

#include "ui/GlassPanel.h"
#include "ui/Icon.h"

namespace corvane::app {

class IconBadge : public ui::GlassPanel {
  Q_OBJECT

 public:
  // The icon centred on its colour at 10 %, `padding` around it, corners of `radius` (half the
  // side for a disc).
  IconBadge(const ui::Icon& icon, qreal radius, int padding, QWidget* parent = nullptr);
  // Also a border of the colour at 30 % and a soft glow of it.
  static IconBadge* glowing(const ui::Icon& icon, qreal radius, int padding,
                            QWidget* parent = nullptr);
};

}  // namespace corvane::app
