#pragma once
// Messages that appear on their own, away from the focus (a snack bar, an error line under a
// form), are read out by screen readers as they appear: such a message reads as an alert named
// by its text, and each showing of it is announced. GUI thread only.

#include <QWidget>

namespace corvane::ui {

class Announcement {
 public:
  Announcement() = delete;

  // `message` reads as an alert, named by its accessible name or else the text of the label it
  // is. Call before anything asks for its accessible interface: while a screen reader runs,
  // every accessibility update (a label's text set, a name given) makes and keeps it.
  static void markAsAlert(QWidget* message);
  static bool isAlert(const QWidget* widget);
  // Tells screen readers that `message` has just appeared or changed, so that they read it now.
  static void announce(QWidget* message);
};

}  // namespace corvane::ui
