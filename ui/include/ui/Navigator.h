#pragma once
// The page stack. It fills the root widget it is made for; only the top page is shown.
// Modal routes (dialogs, bottom sheets, progress dialogs) opened over a page sit above the
// stack: `pop` closes the topmost of them first, as the design's "pop the navigator" does.
// Removed pages are deleted later (deleteLater), with the routes opened over them.
// GUI thread only.

#include <QList>
#include <QPointer>
#include <QStackedLayout>
#include <QVariant>
#include <QWidget>

namespace corvane::ui {

class Navigator : public QWidget {
  Q_OBJECT

 public:
  // Becomes `root`'s only child, filling it.
  explicit Navigator(QWidget* root);

  // The navigator holding `widget` (a page, anything in a page, or a route over a page);
  // null when there is none.
  static Navigator* of(const QWidget* widget);
  // The page holding `widget`, or the page a route holding it was opened over; null if none.
  static QWidget* pageOf(const QWidget* widget);

  void push(QWidget* page);
  // The new page takes the current page's place; the current one is removed.
  void replace(QWidget* page);
  // Pushes `page` and removes every page below it, so it is the only page.
  void pushAndRemoveAll(QWidget* page);
  // Closes the topmost open route with `result`; without one, removes the top page unless it is
  // the only one. Returns false when nothing was popped.
  bool pop(const QVariant& result = {});

  QWidget* currentPage() const;
  int depth() const { return _pages.size(); }
  bool hasPage(const QWidget* page) const;

 signals:
  void currentPageChanged(QWidget* page);

 private:
  void removePage(QWidget* page);
  void showTop();

  QStackedLayout* _stack = nullptr;
  QList<QPointer<QWidget>> _pages;
};

}  // namespace corvane::ui
