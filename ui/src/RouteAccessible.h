#pragma once
// A modal route (dialog, bottom sheet, progress dialog) reads as a modal dialog named by its
// title: the route's or its content's accessible name, else the first text its content shows.

#include <QAccessibleWidget>

namespace corvane::ui {

class ModalRoute;

class RouteAccessible : public QAccessibleWidget {
 public:
  explicit RouteAccessible(ModalRoute* route);

  QString text(QAccessible::Text kind) const override;
  QAccessible::State state() const override;

 private:
  QString title() const;
};

}  // namespace corvane::ui
