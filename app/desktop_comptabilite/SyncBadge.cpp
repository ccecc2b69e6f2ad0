/*
 * Shows the save state as a tinted pill holding a coloured dot and a short label. Both showSynced
 * and showFailed go through showLook, which sets the pill, the dot and the label colour from one
 * colour, along with the tooltip and accessible detail.
 */
#include "desktop_comptabilite/SyncBadge.h"

#include <QHBoxLayout>
#include <QLabel>

#include "theme/AppPalette.h"
#include "theme/StatusColors.h"
#include "ui/TextStyle.h"

namespace corvane::app {

SyncBadge::SyncBadge(QWidget* parent) : ui::GlassPanel({}, parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 6, 12, 6);
  layout->setSpacing(8);
  _dot = new ui::GlassPanel({}, this);
  _dot->setFixedSize(8, 8);
  layout->addWidget(_dot);
  _label = new QLabel(this);
  layout->addWidget(_label);
  // A new badge starts in the synced look.
  showSynced();
}

void SyncBadge::showSynced() {
  // The empty detail clears any tooltip that an earlier failure left behind.
  showLook(AppPalette::cyanAccent(), QStringLiteral("Auto-sync"), QString());
}

void SyncBadge::showFailed(const QString& errorText) {
  showLook(StatusColors::redAccent(), QStringLiteral("Non synchronisé"),
           QStringLiteral("Les dernières modifications n'ont pas été enregistrées: ") + errorText);
}

QString SyncBadge::text() const { return _label->text(); }

void SyncBadge::showLook(const QColor& colour, const QString& text, const QString& detail) {
  ui::BoxDecoration pill;
  pill.color = withOpacity(colour, 0.1);
  pill.borderColor = withOpacity(colour, 0.3);
  pill.borderWidth = 1;
  pill.borderRadius = 20;
  setDecoration(pill);
  ui::BoxDecoration dot;
  dot.color = colour;
  // A radius of 4 on the 8 by 8 dot makes it a circle.
  dot.borderRadius = 4;
  _dot->setDecoration(dot);
  ui::TextStyle{colour, 12, QFont::DemiBold}.applyTo(_label);
  _label->setText(text);
  setToolTip(detail);
  _label->setToolTip(detail);
  _label->setAccessibleDescription(detail);
}

}  // namespace corvane::app
