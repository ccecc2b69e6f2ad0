/*
 * Builds the two tab buttons in a fixed 400 by 50 bar. The first tab starts selected, matching the
 * initial _selected of 0. A click calls select, which restyles every tab and emits selected with
 * the clicked index.
 */
#include "desktop_comptabilite/LedgerTabs.h"

#include <QHBoxLayout>

#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/Button.h"

namespace corvane::app {

namespace {

ui::BoxDecoration barLook() {
  ui::BoxDecoration look;
  look.color = AppColors::glassBg();
  look.borderColor = AppColors::glassBorder();
  look.borderWidth = 1;
  look.borderRadius = 25;
  return look;
}

ui::ButtonStyle tabStyle(bool selected) {
  ui::ButtonStyle style = ui::ButtonStyle::text();
  style.borderRadius = 20;
  style.padding = QMargins(16, 0, 16, 0);
  style.minimumHeight = 40;
  style.fontPixelSize = 14;
  style.fontWeight = selected ? QFont::Bold : QFont::Normal;
  style.foreground = selected ? AppPalette::primaryBlue() : AppPalette::secondaryText();
  style.background = selected ? withOpacity(AppPalette::primaryBlue(), 0.2) : Qt::transparent;
  style.borderColor = selected ? AppPalette::primaryBlue() : Qt::transparent;
  style.borderWidth = selected ? 1 : 0;
  return style;
}

}  // namespace

LedgerTabs::LedgerTabs(QWidget* parent) : ui::GlassPanel(barLook(), parent) {
  setFixedSize(400, 50);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->setSpacing(0);
  for (const QString& title :
       {QStringLiteral("Tableau de Bord"), QStringLiteral("Justificatifs")}) {
    // _tabs is empty only for the first title, so only the first tab is built in the selected
    // style.
    auto* tab = new ui::Button(title, tabStyle(_tabs.isEmpty()), this);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Taken before the append, so it is the tab's position in _tabs.
    const int index = _tabs.size();
    connect(tab, &ui::Button::clicked, this, [this, index] { select(index); });
    _tabs.append(tab);
    layout->addWidget(tab);
  }
}

void LedgerTabs::select(int index) {
  // Clicking the tab already selected neither restyles nor emits anything.
  if (index == _selected) return;
  _selected = index;
  // Every tab is restyled, so exactly one carries the selected look.
  for (int tab = 0; tab < _tabs.size(); ++tab) _tabs.at(tab)->setStyle(tabStyle(tab == index));
  emit selected(index);
}

}  // namespace corvane::app
