#pragma once
// Enter and Return press a focused button of ours, as Space does: on the desktop both keys
// activate the focused control. GUI thread only.

#include <QAbstractButton>
#include <QObject>

namespace corvane::ui {

class ButtonKeys : public QObject {
  Q_OBJECT

 public:
  // From now on Enter and Return click `button`; the filter lives as long as the button.
  static void install(QAbstractButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ButtonKeys(QAbstractButton* button);
};

}  // namespace corvane::ui
