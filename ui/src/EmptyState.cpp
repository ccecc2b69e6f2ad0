/*
 * A placeholder column of an icon, a title and a hint between two equal stretches, so the group
 * sits centred vertically. Both texts start empty and are set together through setTexts.
 */
#include "ui/EmptyState.h"

#include <QVBoxLayout>

#include "ui/IconLabel.h"
#include "ui/StyledLabel.h"

namespace corvane::ui {

EmptyState::EmptyState(const Icon& icon, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(16);
  layout->addStretch(1);
  layout->addWidget(new IconLabel(icon, this), 0, Qt::AlignHCenter);
  _title = new StyledLabel(QString(), TextStyle{QColor(0xB0B0B0), 20, QFont::DemiBold}, this);
  _hint = new StyledLabel(QString(), TextStyle{QColor(0x707070), 14, 0}, this);
  // Both labels wrap and centre their text, so a long hint breaks into centred lines.
  for (QLabel* label : {_title, _hint}) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  layout->addStretch(1);
}

// Both texts are replaced on each call; pass the current one to keep it.
void EmptyState::setTexts(const QString& title, const QString& hint) {
  _title->setText(title);
  _hint->setText(hint);
}

QString EmptyState::title() const { return _title->text(); }
QString EmptyState::hint() const { return _hint->text(); }

}  // namespace corvane::ui
