#pragma once
// The application's only theme, its shared panel decoration and page background, and the
// loading of its fonts. Each accessor builds a new value. GUI thread only.

#include <QString>

#include "theme/ThemeData.h"
#include "ui/BoxDecoration.h"
#include "ui/LinearGradient.h"

namespace corvane::app {

struct LoadedFonts {
  bool inter = false;  // at least one Inter face was registered
  bool icons = false;  // the Material Icons face was registered
};

class AppTheme {
 public:
  AppTheme() = delete;

  static ThemeData darkTheme();
  // Fill glassBg, 1-pixel glassBorder border, radius 16, shadow glassShadow.
  static ui::BoxDecoration glassDecoration();
  // Top-left to bottom-right: background, gradient middle at 0.5, surface.
  static ui::LinearGradient pageGradient();
  // Registers what the sign-in page draws with, from <assetsPath>/fonts: Inter-Regular.otf,
  // Inter-Medium.otf, Inter-Bold.otf and MaterialIcons-Regular.ttf. A missing file is skipped:
  // text then falls back to the platform's font.
  static LoadedFonts loadFonts(const QString& assetsPath);
  // Registers the other Inter-*.otf faces there; for once the first page is on screen, as each
  // face takes a while to read.
  static void loadRemainingFonts(const QString& assetsPath);
};

}  // namespace corvane::app
