#pragma once
// A message marked as an alert (Announcement::markAsAlert): the alert role, named by its
// accessible name or else the text of the label it is.

#include <QAccessibleWidget>

namespace corvane::ui {

class AlertAccessible : public QAccessibleWidget {
 public:
  explicit AlertAccessible(QWidget* message);

  QString text(QAccessible::Text kind) const override;
};

}  // namespace corvane::ui
