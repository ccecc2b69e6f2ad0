#pragma once
// Shows SnackBar messages at the bottom of a page, one at a time: a message stays for its
// duration (or until its action is pressed), then the next queued one shows. Each page has its
// own messenger, deleted with the page. GUI thread only.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "ui/SnackBar.h"

namespace corvane::ui {

class SnackBarView;

class SnackBarMessenger : public QObject {
  Q_OBJECT

 public:
  // The messenger of the page holding `widget` (for a widget in a dialog or sheet: of the page
  // the route was opened over; outside any navigator: of the window). Made on first use.
  static SnackBarMessenger* of(QWidget* widget);
  ~SnackBarMessenger() override;

  void show(const SnackBar& message);
  // Closes the message shown now; the next queued one follows.
  void hideCurrent();
  // Drops the shown and every queued message.
  void clear();

  bool isShowing() const;
  QString currentText() const;
  int queuedCount() const { return _queue.size(); }
  QWidget* currentView() const;

 signals:
  void messageShown(const QString& text);

 private:
  explicit SnackBarMessenger(QWidget* page);
  void showNext();

  QPointer<QWidget> _page;
  QList<SnackBar> _queue;
  QPointer<SnackBarView> _view;
};

}  // namespace corvane::ui
