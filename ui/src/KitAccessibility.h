#pragma once
// Accessible interfaces of the kit's custom-painted widgets: buttons, cards and picker entries
// pressable unless a modal route covers them, the page stack hiding what a route covers, a
// route read as a modal dialog named by its title, alerts, and the progress circle, chart and
// icon read as a progress bar, a chart and a graphic.

namespace corvane::ui {

class KitAccessibility {
 public:
  // Registers the factory once; later calls do nothing.
  static void install();
};

}  // namespace corvane::ui
