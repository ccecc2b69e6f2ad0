/*
 * Assembles the dark theme from the palette: a colour scheme, field and button looks laid over the
 * kit's standard theme, text styles and the card decoration, all built anew on each call. Fonts
 * load in two steps: loadFonts registers the sign-in page's faces and the icon font and reports
 * what registered, and loadRemainingFonts later adds every other Inter face found in the same
 * folder.
 */
#include "theme/AppTheme.h"

#include <QDir>
#include <QFontDatabase>

#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/MaterialIcons.h"

namespace corvane::app {

namespace {

ColorScheme darkScheme() {
  ColorScheme scheme;
  scheme.dark = true;
  scheme.primary = AppPalette::primaryBlue();
  scheme.onPrimary = Qt::white;
  scheme.secondary = AppPalette::cyanAccent();
  scheme.onSecondary = Qt::black;
  scheme.error = AppPalette::error();
  scheme.onError = Qt::black;
  scheme.surface = AppPalette::surface();
  scheme.onSurface = Qt::white;
  scheme.background = AppPalette::background();
  scheme.onBackground = Qt::white;
  return scheme;
}

// The fill is white at 0.05, as glassBg is (alpha 0.05 × 255 = 12.75, rounded to 13), but made
// here as a separate value. The border stays 1 pixel when focused; only its colour turns cyan.
ui::InputDecoration fieldLook() {
  ui::InputDecoration look;
  look.filled = true;
  look.fillColor = withOpacity(Qt::white, 0.05);
  look.borderColor = AppColors::glassBorder();
  look.borderWidth = 1;
  look.focusedBorderColor = AppPalette::cyanAccent();
  look.focusedBorderWidth = 1;
  look.borderRadius = 12;
  look.labelColor = AppPalette::secondaryText();
  look.hintColor = AppPalette::mutedText();
  look.textColor = Qt::white;
  look.prefixIconColor = AppPalette::cyanAccent();
  look.suffixIconColor = AppPalette::secondaryText();
  return look;
}

ui::ButtonStyle filledLook() {
  ui::ButtonStyle look;
  look.background = AppPalette::primaryBlue();
  look.foreground = Qt::white;
  look.elevation = 8;
  look.shadowColor = withOpacity(AppPalette::cyanAccent(), 0.3);
  look.borderRadius = 8;
  look.padding = QMargins(24, 16, 24, 16);
  return look;
}

// Only the foreground and the border are set; every other member keeps the value a
// default-constructed ButtonStyle has.
ui::ButtonStyle outlinedLook() {
  ui::ButtonStyle look;
  look.foreground = AppPalette::primaryBlue();
  look.borderColor = Qt::white;
  look.borderWidth = 1;
  return look;
}

ui::ButtonStyle textLook() {
  ui::ButtonStyle look;
  look.foreground = AppPalette::cyanAccent();
  look.padding = QMargins(12, 8, 12, 8);
  return look;
}

// Starting from KitTheme::standard() means that any role not assigned below keeps the standard
// kit's value. Only the four looks and the message, dialog, progress and tooltip colours are
// replaced.
ui::KitTheme kitLook() {
  ui::KitTheme kit = ui::KitTheme::standard();
  kit.inputDecoration = fieldLook();
  kit.filledButton = filledLook();
  kit.outlinedButton = outlinedLook();
  kit.textButton = textLook();
  // Messages in their default look stand out in the inverse colours of the surface.
  kit.snackBarBackground = Qt::white;
  kit.snackBarText = AppPalette::surface();
  kit.snackBarAction = AppPalette::primaryBlue();
  kit.dialogBackground = AppPalette::surface();
  kit.progressColor = AppPalette::primaryBlue();
  kit.tooltipBackground = withOpacity(Qt::white, 0.9);
  kit.tooltipText = Qt::black;
  return kit;
}

// The Inter faces that the sign-in page draws with (its texts, fields and buttons).
const QStringList kSignInPageFaces{QStringLiteral("Inter-Regular.otf"),
                                   QStringLiteral("Inter-Medium.otf"),
                                   QStringLiteral("Inter-Bold.otf")};

// Gives <assetsPath>/fonts, so "assets" yields "assets/fonts". Both loaders read from this same
// folder.
QDir fontsFolder(const QString& assetsPath) {
  return QDir(QDir(assetsPath).filePath(QStringLiteral("fonts")));
}

// Every style made here has 0 as its fourth member. Only the colour, size and weight vary.
ui::TextStyle textStyle(const QColor& colour, qreal size, int weight) {
  return ui::TextStyle{colour, size, weight, 0};
}

}  // namespace

ThemeData AppTheme::darkTheme() {
  ThemeData theme;
  theme.colorScheme = darkScheme();
  theme.scaffoldBackground = AppPalette::background();
  theme.primaryColor = AppPalette::primaryBlue();
  theme.fontFamily = QStringLiteral("Inter");
  theme.displayLarge = textStyle(Qt::white, 57, QFont::Thin);
  theme.displayMedium = textStyle(Qt::white, 45, QFont::ExtraLight);
  theme.headlineMedium = textStyle(Qt::white, 28, QFont::Normal);
  theme.bodyLarge = textStyle(Qt::white, 16, QFont::Normal);
  theme.bodyMedium = textStyle(AppPalette::secondaryText(), 14, QFont::Normal);
  // The shadow list is empty ({}), so cards carry no shadow. This is the only way the card differs
  // from glassDecoration.
  theme.card =
      ui::BoxDecoration{AppColors::glassBg(), std::nullopt, AppColors::glassBorder(), 1, 16, {}};
  theme.kit = kitLook();
  return theme;
}

ui::BoxDecoration AppTheme::glassDecoration() {
  return ui::BoxDecoration{AppColors::glassBg(),    std::nullopt, AppColors::glassBorder(), 1, 16,
                           AppColors::glassShadow()};
}

ui::LinearGradient AppTheme::pageGradient() {
  return ui::LinearGradient{QPointF(0, 0),
                            QPointF(1, 1),
                            {{0.0, AppPalette::background()},
                             {0.5, AppPalette::gradientMiddle()},
                             {1.0, AppPalette::surface()}}};
}

LoadedFonts AppTheme::loadFonts(const QString& assetsPath) {
  // Qt reads the machine's fonts only at its first font query and then lets them replace any face
  // of the same family and style registered before, so a system "Material Icons" (a woff2 that
  // costs a decompression at every start) would win over ours. Reading them first lets our files
  // come last and be the ones drawn with, whatever the machine has installed.
  QFontDatabase::families();
  LoadedFonts loaded;
  const QDir fonts = fontsFolder(assetsPath);
  for (const QString& file : kSignInPageFaces) {
    // addApplicationFont returns -1 on failure. A single face that registers is enough to set
    // inter, and a later failure never clears it, so true does not mean that all three faces
    // loaded.
    if (QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0) loaded.inter = true;
  }
  const int icons = QFontDatabase::addApplicationFont(
      fonts.filePath(QStringLiteral("MaterialIcons-Regular.ttf")));
  // Registration alone is not enough. The file's families must also include the family that
  // MaterialIcons draws with, so a file that registers under another family name still counts as
  // not loaded.
  loaded.icons = icons >= 0 && QFontDatabase::applicationFontFamilies(icons).contains(
                                   ui::MaterialIcons::fontFamily());
  return loaded;
}

void AppTheme::loadRemainingFonts(const QString& assetsPath) {
  const QDir fonts = fontsFolder(assetsPath);
  // entryList gives bare file names, so they compare directly with kSignInPageFaces and none of
  // those three faces is registered twice. A missing folder gives an empty list, and then nothing
  // is registered.
  for (const QString& file : fonts.entryList({QStringLiteral("Inter-*.otf")}, QDir::Files)) {
    if (!kSignInPageFaces.contains(file)) QFontDatabase::addApplicationFont(fonts.filePath(file));
  }
}

}  // namespace corvane::app
