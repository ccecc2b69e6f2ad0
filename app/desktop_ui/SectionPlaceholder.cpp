/*
 * Gives the empty widget the section's title as its accessible name and lets it grow both ways.
 */
#include "desktop_ui/SectionPlaceholder.h"

namespace corvane::app {

SectionPlaceholder::SectionPlaceholder(const QString& sectionTitle, QWidget* parent)
    : QWidget(parent) {
  setAccessibleName(sectionTitle);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

}  // namespace corvane::app
