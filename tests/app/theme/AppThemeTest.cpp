/*
 * Pins the app's dark theme to exact values: the glass colours and shadow, the palette roles, the
 * page gradient and the ThemeData built by darkTheme. It then checks what applying that theme
 * changes in the running application and in the kit's field and button styles, both through
 * properties and through drawn pixels. The font tests copy system Inter and Material Icons files
 * into a temporary assets folder and skip when the machine lacks them. They then check what
 * loadFonts and loadRemainingFonts register.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QToolTip>
#include <QVBoxLayout>

#include "UiDriver.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "theme/AppTheme.h"
#include "ui/Button.h"
#include "ui/Icon.h"
#include "ui/KitTheme.h"
#include "ui/MaterialIcons.h"
#include "ui/TextField.h"

using corvane::app::AppColors;
using corvane::app::AppPalette;
using corvane::app::AppTheme;
using corvane::test::UiDriver;
using corvane::ui::Button;
using corvane::ui::ButtonStyle;
using corvane::ui::Icon;
using corvane::ui::InputDecoration;
using corvane::ui::KitTheme;
using corvane::ui::MaterialIcons;
using corvane::ui::TextField;

namespace {

// Every test here runs under the applied theme; the kit's own defaults come back afterwards.
struct ThemedFixture : testing::Test {
  // applyTo sets process-wide state that the tests below read: the application palette and font,
  // the tool-tip palette and the kit's current theme.
  void SetUp() override { AppTheme::darkTheme().applyTo(*qApp); }
  void TearDown() override { KitTheme::install(KitTheme::standard()); }
};

// Reads a 0xAARRGGBB value with its alpha intact; the QColor(QRgb) constructor would ignore the
// alpha byte.
QColor rgba(QRgb value) { return QColor::fromRgba(value); }

}  // namespace

TEST(AppColors, GlassColoursAreTranslucentWhite) {
  // Alpha 13 and 26 out of 255 are about 5% and 10% opacity.
  EXPECT_EQ(AppColors::glassBg(), QColor(255, 255, 255, 13));
  EXPECT_EQ(AppColors::glassBorder(), QColor(255, 255, 255, 26));
}

TEST(AppColors, GlassShadowIsExactlyOneSoftBlackShadow) {
  ASSERT_EQ(AppColors::glassShadow().size(), 1);
  const corvane::ui::BoxShadow& shadow = AppColors::glassShadow().first();
  // Alpha 77 out of 255 is about 30% opacity.
  EXPECT_EQ(shadow.color, QColor(0, 0, 0, 77));
  EXPECT_EQ(shadow.offset, QPointF(0, 8));
  EXPECT_EQ(shadow.blurRadius, 32);
  EXPECT_EQ(shadow.spreadRadius, 0);
}

TEST(AppTheme, GlassDecorationUsesTheGlassColoursAndShadowUnchanged) {
  const corvane::ui::BoxDecoration decoration = AppTheme::glassDecoration();
  EXPECT_EQ(decoration.color, AppColors::glassBg());
  EXPECT_EQ(decoration.borderColor, AppColors::glassBorder());
  EXPECT_EQ(decoration.borderWidth, 1);
  EXPECT_EQ(decoration.borderRadius, 16);
  // The shadow is compared as a whole list, so an extra or changed entry in glassShadow fails here
  // as well.
  EXPECT_EQ(decoration.boxShadow, AppColors::glassShadow());
  EXPECT_FALSE(decoration.gradient.has_value());
}

TEST(AppPalette, RolesHaveTheirValues) {
  const std::pair<QColor, QRgb> roles[] = {
      {AppPalette::background(), 0xFF0A0A1A},    {AppPalette::gradientMiddle(), 0xFF1A0A2E},
      {AppPalette::surface(), 0xFF16213E},       {AppPalette::primaryBlue(), 0xFF0066FF},
      {AppPalette::cyanAccent(), 0xFF00F5FF},    {AppPalette::error(), 0xFFCF6679},
      {AppPalette::secondaryText(), 0xFFB0B0B0}, {AppPalette::mutedText(), 0xFF707070}};
  // The full ARGB value is compared, so each role must also be fully opaque.
  for (const auto& [colour, expected] : roles) EXPECT_EQ(colour.rgba(), expected);
}

TEST(AppTheme, PageGradientRunsCornerToCornerThroughThreeStops) {
  const corvane::ui::LinearGradient gradient = AppTheme::pageGradient();
  EXPECT_EQ(gradient.begin, QPointF(0, 0));
  EXPECT_EQ(gradient.end, QPointF(1, 1));
  // The three stops repeat the background, gradientMiddle and surface values from the palette
  // test, at 0, 0.5 and 1.
  const QGradientStops expected{
      {0.0, rgba(0xFF0A0A1A)}, {0.5, rgba(0xFF1A0A2E)}, {1.0, rgba(0xFF16213E)}};
  EXPECT_EQ(gradient.stops, expected);
}

TEST(AppTheme, DarkThemeCarriesTheSchemeFontsAndTextStyles) {
  const corvane::app::ThemeData theme = AppTheme::darkTheme();
  EXPECT_TRUE(theme.colorScheme.dark);
  EXPECT_EQ(theme.fontFamily, "Inter");
  EXPECT_EQ(theme.scaffoldBackground, rgba(0xFF0A0A1A));
  EXPECT_EQ(theme.colorScheme.primary, rgba(0xFF0066FF));
  EXPECT_EQ(theme.colorScheme.onPrimary, QColor(Qt::white));
  EXPECT_EQ(theme.colorScheme.secondary, rgba(0xFF00F5FF));
  EXPECT_EQ(theme.colorScheme.onSecondary, QColor(Qt::black));
  EXPECT_EQ(theme.colorScheme.error, rgba(0xFFCF6679));
  EXPECT_EQ(theme.colorScheme.onError, QColor(Qt::black));
  EXPECT_EQ(theme.colorScheme.surface, rgba(0xFF16213E));
  EXPECT_EQ(theme.colorScheme.background, rgba(0xFF0A0A1A));
  EXPECT_EQ(theme.displayLarge.weight, QFont::Thin);
  EXPECT_EQ(theme.displayMedium.weight, QFont::ExtraLight);
  EXPECT_EQ(theme.bodyLarge.color, QColor(Qt::white));
  EXPECT_EQ(theme.bodyMedium.color, rgba(0xFFB0B0B0));
  EXPECT_EQ(theme.card.color, AppColors::glassBg());
  EXPECT_EQ(theme.card.borderColor, AppColors::glassBorder());
  EXPECT_EQ(theme.card.borderRadius, 16);
  // Unlike glassDecoration, the theme's card carries no shadow.
  EXPECT_TRUE(theme.card.boxShadow.isEmpty());
}

TEST_F(ThemedFixture, ApplyingMakesTheThemeTheApplicationsLook) {
  EXPECT_EQ(qApp->palette().color(QPalette::Window), rgba(0xFF0A0A1A));
  EXPECT_EQ(qApp->font().family(), "Inter");
  EXPECT_EQ(qApp->font().hintingPreference(), QFont::PreferVerticalHinting);
  // These styles are read after applying, so they are expected to reflect the theme just applied
  // rather than the kit's standard values.
  const InputDecoration field = InputDecoration::themed();
  EXPECT_TRUE(field.filled);
  EXPECT_EQ(field.fillColor, QColor(255, 255, 255, 13));
  EXPECT_EQ(field.borderRadius, 12);
  EXPECT_EQ(field.borderColor, AppColors::glassBorder());
  EXPECT_EQ(field.focusedBorderColor, rgba(0xFF00F5FF));
  EXPECT_EQ(field.focusedBorderWidth, 1);
  EXPECT_EQ(field.labelColor, rgba(0xFFB0B0B0));
  EXPECT_EQ(field.hintColor, rgba(0xFF707070));
  EXPECT_EQ(field.prefixIconColor, rgba(0xFF00F5FF));
  EXPECT_EQ(field.suffixIconColor, rgba(0xFFB0B0B0));
  const ButtonStyle filled = ButtonStyle::filled();
  EXPECT_EQ(filled.background, rgba(0xFF0066FF));
  EXPECT_EQ(filled.foreground, QColor(Qt::white));
  EXPECT_EQ(filled.elevation, 8);
  // The cyan accent (0, 245, 255) at the same alpha of 77 as the glass shadow.
  EXPECT_EQ(filled.shadowColor, QColor(0, 245, 255, 77));
  EXPECT_EQ(filled.borderRadius, 8);
  // QMargins takes left, top, right, bottom, so this is 24 horizontally and 16 vertically. The
  // button height check further down relies on the two 16s.
  EXPECT_EQ(filled.padding, QMargins(24, 16, 24, 16));
  EXPECT_EQ(ButtonStyle::text().foreground, rgba(0xFF00F5FF));
  EXPECT_EQ(KitTheme::current().dialogBackground, rgba(0xFF16213E));
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 255, 230));
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), QColor(Qt::black));
}

TEST_F(ThemedFixture, FocusedFieldShowsTheCyanBorder) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  InputDecoration look = InputDecoration::themed();
  look.labelText = "Email";
  auto* email = new TextField(look);
  auto* password = new TextField(look);
  layout->addWidget(email);
  layout->addWidget(password);
  window.resize(400, 200);
  UiDriver::showActive(&window);
  // Focus starts on the password field, so the click is what moves focus to email; the two borders
  // can then be compared focused against unfocused.
  password->setFocus();
  UiDriver::click(email);
  ASSERT_TRUE(email->hasFocusedInput());
  EXPECT_EQ(email->currentBorderColor(), rgba(0xFF00F5FF));
  const QImage image = email->grab().toImage();
  // Samples the left edge halfway down, where the border is drawn; rgb() drops alpha, so only the
  // colour is compared.
  const QColor border = image.pixelColor(0, image.height() / 2);
  EXPECT_EQ(border.rgb(), rgba(0xFF00F5FF).rgb());
  EXPECT_EQ(password->currentBorderColor(), AppColors::glassBorder());
}

TEST_F(ThemedFixture, FilledButtonIsPrimaryBlueWithAWhiteLabel) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* button = new Button("SE CONNECTER");
  layout->addWidget(button);
  window.resize(300, 120);
  window.show();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return button->isVisible(); }));
  const QImage image = button->grab().toImage();
  // Six pixels in from the left, halfway down, is expected to be the button's fill rather than its
  // label or the window behind it.
  EXPECT_EQ(image.pixelColor(6, image.height() / 2), rgba(0xFF0066FF));
  bool whiteLabel = false;
  // Scans the middle row for any pure white pixel, taken as part of the label's glyphs.
  for (int x = 0; x < image.width() && !whiteLabel; ++x)
    whiteLabel = image.pixelColor(x, image.height() / 2) == QColor(Qt::white);
  EXPECT_TRUE(whiteLabel);
  EXPECT_GE(button->height(), 16 + 16 + 14);  // the theme's vertical padding around the label
}

TEST(AppThemeFonts, LoadsInterAndTheIconsFromTheAssetsFontsFolder) {
  const QString system = QStringLiteral("/usr/share/fonts/opentype/inter/Inter-Regular.otf");
  const QString icons = QStringLiteral(
      "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
  if (!QFile::exists(system) || !QFile::exists(icons)) GTEST_SKIP() << "fonts not installed";
  QTemporaryDir assets;
  ASSERT_TRUE(QDir(assets.path()).mkpath("fonts"));
  ASSERT_TRUE(QFile::copy(system, assets.filePath("fonts/Inter-Regular.otf")));
  ASSERT_TRUE(QFile::copy(icons, assets.filePath("fonts/MaterialIcons-Regular.ttf")));
  // Returns one flag for Inter and one for the icon font, each saying whether that face was found
  // and registered.
  const corvane::app::LoadedFonts loaded = AppTheme::loadFonts(assets.path());
  EXPECT_TRUE(loaded.inter);
  EXPECT_TRUE(loaded.icons);
  EXPECT_TRUE(QFontDatabase::families().contains("Material Icons"));
}

// The machine may have its own "Material Icons" faces (a woff2 among them); the icons must come
// from the file we ship. FreeType keeps the face it draws from mapped.
TEST(AppThemeFonts, IconsAreDrawnFromTheShippedFile) {
  const QString icons = QStringLiteral(
      "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
  if (!QFile::exists(icons)) GTEST_SKIP() << "fonts not installed";
  QTemporaryDir assets;
  ASSERT_TRUE(QDir(assets.path()).mkpath("fonts"));
  const QString shipped = assets.filePath("fonts/MaterialIcons-Regular.ttf");
  ASSERT_TRUE(QFile::copy(icons, shipped));
  ASSERT_TRUE(AppTheme::loadFonts(assets.path()).icons);
  // Drawing a glyph makes the font engine open the face, so its file then appears among the
  // process's mappings in /proc/self/maps, which exists only on Linux.
  const QImage drawn = Icon{MaterialIcons::check, 24, Qt::white}.pixmap(1).toImage();
  QFile maps(QStringLiteral("/proc/self/maps"));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  EXPECT_TRUE(maps.readAll().contains(QFile::encodeName(shipped)));
  // The centre of the 24 px check glyph must not be transparent, showing that a glyph was actually
  // drawn.
  EXPECT_NE(drawn.pixelColor(12, 12).alpha(), 0);
}

// Application fonts are numbered from 0 in the order registered, none removed here.
int registeredFaces() {
  // Counts ids 0, 1, 2 and so on until one has no families. For example, with three faces
  // registered, ids 0 to 2 answer, id 3 is empty, and the result is 3.
  int count = 0;
  while (!QFontDatabase::applicationFontFamilies(count).isEmpty()) ++count;
  return count;
}

// The sign-in page's faces come first; the others wait for the first page to be on screen.
TEST(AppThemeFonts, TheSignInPageFacesComeFirstAndTheOthersLater) {
  const QDir system(QStringLiteral("/usr/share/fonts/opentype/inter"));
  // Of these five faces, loadFonts is expected to register three and loadRemainingFonts the other
  // two; only the counts are checked, not which faces.
  const QStringList faces{"Inter-Regular.otf", "Inter-Medium.otf", "Inter-Bold.otf",
                          "Inter-SemiBold.otf", "Inter-Italic.otf"};
  QTemporaryDir assets;
  ASSERT_TRUE(QDir(assets.path()).mkpath("fonts"));
  for (const QString& face : faces) {
    // The first missing face skips the test, possibly after earlier faces were already copied into
    // the temporary folder.
    if (!system.exists(face)) GTEST_SKIP() << "fonts not installed";
    ASSERT_TRUE(QFile::copy(system.filePath(face), assets.filePath("fonts/" + face)));
  }
  const int before = registeredFaces();
  AppTheme::loadFonts(assets.path());
  // Differences from the starting count are used because earlier tests in the same process may
  // already have registered application fonts.
  EXPECT_EQ(registeredFaces() - before, 3);
  AppTheme::loadRemainingFonts(assets.path());
  EXPECT_EQ(registeredFaces() - before, 5);
}

TEST(AppThemeFonts, MissingFilesAreSkippedWithoutFailing) {
  QTemporaryDir assets;
  // The folder has no fonts subfolder at all, so both flags must come back false with nothing
  // thrown.
  const corvane::app::LoadedFonts loaded = AppTheme::loadFonts(assets.path());
  EXPECT_FALSE(loaded.inter);
  EXPECT_FALSE(loaded.icons);
}
