#pragma once
// The pieces the payments and receipts sections share: their search panel, their list panel,
// the header's icon badge and refresh button, the progress circle, the options sheet and the
// delete confirmation. GUI thread only.

#include <QColor>
#include <QMargins>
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
  // `content` in the translucent panel that fills the rest of the screen.
  static QWidget* listPanel(QWidget* content, QWidget* parent);
  static QMargins listPadding();
  // The square badge before the title: `glyph` in `colour` on a tint of it.
  static void setBadge(ui::SectionHeader* header, const QString& glyph, const QColor& colour);
  // The header's refresh icon button, named and with the tooltip "Actualiser".
  static ui::IconButton* refreshButton(const QColor& colour, QWidget* parent,
                                       std::function<void()> refresh);
  // The list's cyan progress circle, centred in the widget answered.
  static QWidget* centredProgress(QWidget* parent);

  static QColor sheetGreen();
  static QColor sheetRed();
  static ui::BottomSheetOptions sheetOptions();
  // "Confirmer la suppression" with `text`, "Annuler" and a red "Supprimer".
  static ui::ConfirmationRequest deleteConfirmation(const QString& text);
};

}  // namespace corvane::app
