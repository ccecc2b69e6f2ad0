/*
 * Lays out a large title over an optional subtitle in one row. A badge can be inserted at the left
 * and controls added at the right. The subtitle label stays in the layout but is hidden while its
 * text is empty.
 */
#include "ui/SectionHeader.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/GlassPanel.h"
#include "ui/IconLabel.h"
#include "ui/StyledLabel.h"

namespace corvane::ui {

SectionHeader::SectionHeader(const QString& title, const QString& subtitle,
                             const QColor& subtitleColour, QWidget* parent)
    : QWidget(parent) {
  _row = new QHBoxLayout(this);
  _row->setContentsMargins(0, 0, 0, 0);
  _row->setSpacing(16);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(4);
  titles->addWidget(new StyledLabel(title, TextStyle{Qt::white, 32, QFont::Bold}, this));
  _subtitle = new StyledLabel(subtitle, TextStyle{subtitleColour, 16, 0}, this);
  _subtitle->setVisible(!subtitle.isEmpty());
  titles->addWidget(_subtitle);
  _row->addLayout(titles, 1);
}

void SectionHeader::setSubtitle(const QString& subtitle) {
  _subtitle->setText(subtitle);
  _subtitle->setVisible(!subtitle.isEmpty());
}

QString SectionHeader::subtitle() const { return _subtitle->text(); }

void SectionHeader::setBadge(const Icon& icon, const BoxDecoration& box) {
  // Deleting a null badge on the first call does nothing. On a later call the old badge is
  // replaced, and deleting a widget also removes it from the layout.
  delete _badge;
  auto* badge = new GlassPanel(box, this);
  auto* layout = new QVBoxLayout(badge);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(new IconLabel(icon, badge));
  _row->insertWidget(0, badge, 0, Qt::AlignVCenter);
  _badge = badge;
}

void SectionHeader::addTrailing(QWidget* control) {
  // Reparents the control so the header owns it and deletes it with itself.
  control->setParent(this);
  _row->addWidget(control, 0, Qt::AlignVCenter);
}

}  // namespace corvane::ui
