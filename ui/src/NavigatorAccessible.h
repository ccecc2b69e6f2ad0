#pragma once
// The page stack as screen readers walk it: while a modal route is open, its children are the
// routes and overlays above the barrier only, so the covered page is out of reach, as the
// pointer and the keyboard find it.

#include <QAccessibleWidget>
#include <QList>

namespace corvane::ui {

class Navigator;

class NavigatorAccessible : public QAccessibleWidget {
 public:
  explicit NavigatorAccessible(Navigator* navigator);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  QList<QWidget*> reachableChildren() const;
};

}  // namespace corvane::ui
