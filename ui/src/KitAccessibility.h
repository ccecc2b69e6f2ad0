#pragma once
// Accessible interfaces of the kit's custom-painted widgets that are not buttons: the progress
// circle reads as a progress bar, an icon as a graphic, a route as a dialog, each named by its
// accessible name.

namespace corvane::ui {

class KitAccessibility {
 public:
  // Registers the factory once; later calls do nothing.
  static void install();
};

}  // namespace corvane::ui
