/*
 * Builds the looks shared by the payments and receipts screens, fresh on each call: the search
 * panel's decoration, the header badge, the refresh button, the sheet colours and options, and the
 * delete confirmation. Decorations and requests are plain values that a caller can still change
 * before use. The refresh button is the only widget made here, and it is parented to the caller's
 * widget. Colours come from the app's theme helpers unless they are fixed here.
 */
#include "desktop_ui/RecordScreenLook.h"

#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/IconButton.h"
#include "ui/MaterialIcons.h"
#include "ui/SectionHeader.h"

namespace corvane::app {

ui::BoxDecoration RecordScreenLook::searchPanel() {
  ui::BoxDecoration panel;
  panel.color = AppColors::glassBg();
  panel.borderColor = AppColors::glassBorder();
  panel.borderWidth = 1;
  panel.borderRadius = 12;
  return panel;
}

// The square behind the glyph is the same colour at 20 % opacity, so the full-colour glyph sits on
// a lighter tint of its own hue.
void RecordScreenLook::setBadge(ui::SectionHeader* header, const QString& glyph,
                                const QColor& colour) {
  ui::BoxDecoration box;
  box.color = withOpacity(colour, 0.2);
  box.borderRadius = 12;
  header->setBadge({glyph, 28, colour}, box);
}

ui::IconButton* RecordScreenLook::refreshButton(const QColor& colour, QWidget* parent,
                                                std::function<void()> refresh) {
  auto* button = new ui::IconButton({ui::MaterialIcons::refresh, 24, colour},
                                    QStringLiteral("Actualiser"), parent);
  button->setTooltipShown(true);
  // The caller's widget is the connection's context, so Qt drops the connection when that widget
  // is destroyed and the callback cannot run for a screen that is gone.
  QObject::connect(button, &QAbstractButton::clicked, parent, std::move(refresh));
  return button;
}

QColor RecordScreenLook::sheetGreen() { return QColor::fromRgba(0xFF43A047); }
QColor RecordScreenLook::sheetRed() { return QColor::fromRgba(0xFFE53935); }

ui::BottomSheetOptions RecordScreenLook::sheetOptions() {
  ui::BottomSheetOptions options;
  options.background = AppPalette::surface();
  return options;
}

ui::ConfirmationRequest RecordScreenLook::deleteConfirmation(const QString& text) {
  ui::ConfirmationRequest request;
  request.title = QStringLiteral("Confirmer la suppression");
  request.text = text;
  request.noLabel = QStringLiteral("Annuler");
  request.yesLabel = QStringLiteral("Supprimer");
  // The button starts from the text style, and only its foreground is replaced, so all other
  // text-button settings are kept.
  request.yesStyle = ui::ButtonStyle::text();
  request.yesStyle.foreground = QColor::fromRgba(0xFFF44336);
  request.background = AppPalette::surface();
  return request;
}

}  // namespace corvane::app
