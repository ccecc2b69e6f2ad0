#pragma once
// The looks the payments and receipts sections share: their search panel, the header's icon
// badge and refresh button, the options sheet and the delete confirmation. GUI thread only.

#include <QColor>
#include <functional>

#include "ui/AlertDialog.h"
#include "ui/BottomSheet.h"
#include "ui/BoxDecoration.h"

namespace corvane::ui {
class IconButton;
class SectionHeader;
}  // namespace corvane::ui

namespace corvane::app {

class RecordScreenLook {
 public:
  RecordScreenLook() = delete;

  static ui::BoxDecoration searchPanel();
  // The square badge before the title: `glyph` in `colour` on a tint of it.
  static void setBadge(ui::SectionHeader* header, const QString& glyph, const QColor& colour);
  // The header's refresh icon button, named and with the tooltip "Actualiser".
  static ui::IconButton* refreshButton(const QColor& colour, QWidget* parent,
                                       std::function<void()> refresh);

  static QColor sheetGreen();
  static QColor sheetRed();
  static ui::BottomSheetOptions sheetOptions();
  // "Confirmer la suppression" with `text`, "Annuler" and a red "Supprimer".
  static ui::ConfirmationRequest deleteConfirmation(const QString& text);
};

}  // namespace corvane::app
