#pragma once
// The header row of a section screen: an optional icon badge, the large title with an
// optional subtitle below it, and the section's buttons at the right. GUI thread only.

#include <QWidget>

#include "ui/BoxDecoration.h"
#include "ui/Icon.h"

class QHBoxLayout;
class QLabel;

namespace corvane::ui {

class SectionHeader : public QWidget {
  Q_OBJECT

 public:
  // `subtitleColour` is the colour of the subtitle line (the palette's secondary text).
  SectionHeader(const QString& title, const QString& subtitle = {},
                const QColor& subtitleColour = QColor(0xB0B0B0), QWidget* parent = nullptr);

  // An icon on a box before the titles.
  void setBadge(const Icon& icon, const BoxDecoration& box);
  // The line under the title (a count that follows the list); empty hides it.
  void setSubtitle(const QString& subtitle);
  QString subtitle() const;
  // A control at the right end, after the ones added before.
  void addTrailing(QWidget* control);

 private:
  QHBoxLayout* _row = nullptr;
  QWidget* _badge = nullptr;
  QLabel* _subtitle = nullptr;
};

}  // namespace corvane::ui
