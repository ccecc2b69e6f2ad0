#pragma once
// What the apartments screen's form sheets share around their fields: the title with a close
// button "Fermer" at the top, the sheet's content in the middle, and at the foot "Annuler"
// (outlined, grey label) beside the sheet's confirm button, of equal width. The close button and
// "Annuler" only close the sheet; what the confirm button does, closing the sheet or not, is the
// sheet's. Opened at 80 % of the window's height. GUI thread only.

#include <QWidget>

#include "ui/ButtonStyle.h"

namespace corvane::ui {
class BottomSheet;
}

namespace corvane::app {

class SheetFrame : public QWidget {
  Q_OBJECT

 public:
  // Opens `sheet` over `context`.
  static ui::BottomSheet* open(QWidget* context, SheetFrame* sheet);

  // Closes the sheet this frame is the content of.
  void closeSheet();

 signals:
  void confirmed();

 protected:
  SheetFrame(const QString& title, const QString& confirmLabel,
             const ui::ButtonStyle& confirmStyle);
  // Places `content` between the title and the foot, taking the height left.
  void setContent(QWidget* content);

 private:
  QWidget* _buildTitleRow(const QString& title);
  QWidget* _buildFoot(const QString& confirmLabel, const ui::ButtonStyle& confirmStyle);
};

}  // namespace corvane::app
