/*
 * Builds the frame that the apartments screen's form sheets share: the constructor stacks a title
 * row and a foot, a subclass inserts its fields between them through setContent, and open shows
 * the frame in a bottom sheet. The close icon and Annuler both call closeSheet; the confirm button
 * only emits confirmed.
 */
#include "desktop_ui/apartments/SheetFrame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "theme/AppPalette.h"
#include "ui/BottomSheet.h"
#include "ui/Button.h"
#include "ui/IconButton.h"
#include "ui/MaterialIcons.h"
#include "ui/ModalRoute.h"
#include "ui/StyledLabel.h"

namespace corvane::app {

namespace {

// Annuler's look is the outlined style with its label and border in the secondary text colour,
// border width 1, radius 12, and at least 48 high.
ui::ButtonStyle cancelLook() {
  ui::ButtonStyle look = ui::ButtonStyle::outlined();
  look.foreground = AppPalette::secondaryText();
  look.borderColor = AppPalette::secondaryText();
  look.borderWidth = 1;
  look.borderRadius = 12;
  look.minimumHeight = 48;
  return look;
}

}  // namespace

SheetFrame::SheetFrame(const QString& title, const QString& confirmLabel,
                       const ui::ButtonStyle& confirmStyle) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 4, 24, 24);
  layout->setSpacing(16);
  // The title row sits at index 0 and the foot at index 1; setContent's insert at index 1 relies
  // on this order.
  layout->addWidget(_buildTitleRow(title));
  layout->addWidget(_buildFoot(confirmLabel, confirmStyle));
}

ui::BottomSheet* SheetFrame::open(QWidget* context, SheetFrame* sheet) {
  ui::BottomSheetOptions options;
  options.heightFactor = 0.8;
  options.background = AppPalette::surface();
  options.topRadius = 20;
  options.maxWidth = 900;
  return ui::BottomSheet::open(context, sheet, options);
}

// Stretch 1 gives the content the height that is left. A second call inserts above the first
// content, which still keeps it between the two rows.
void SheetFrame::setContent(QWidget* content) {
  // Between the title row and the foot.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, content, 1);
}

QWidget* SheetFrame::_buildTitleRow(const QString& title) {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::StyledLabel(title, {Qt::white, 22, QFont::Bold}, row), 1);
  auto* close =
      new ui::IconButton(ui::Icon{ui::MaterialIcons::close, 24, AppPalette::secondaryText()},
                         QStringLiteral("Fermer"), row);
  connect(close, &ui::IconButton::clicked, this, &SheetFrame::closeSheet);
  layout->addWidget(close);
  return row;
}

QWidget* SheetFrame::_buildFoot(const QString& confirmLabel, const ui::ButtonStyle& confirmStyle) {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  auto* cancel = new ui::Button(QStringLiteral("Annuler"), cancelLook(), row);
  connect(cancel, &ui::Button::clicked, this, &SheetFrame::closeSheet);
  auto* confirm = new ui::Button(confirmLabel, confirmStyle, row);
  connect(confirm, &ui::Button::clicked, this, &SheetFrame::confirmed);
  layout->addWidget(cancel, 1);
  layout->addWidget(confirm, 1);
  return row;
}

// ModalRoute::of looks up the route this frame is shown in; outside one, the call does nothing.
void SheetFrame::closeSheet() {
  if (ui::ModalRoute* route = ui::ModalRoute::of(this)) route->close();
}

}  // namespace corvane::app
