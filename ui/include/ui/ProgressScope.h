#pragma once
// The progress dialog held for the length of one operation: it opens when the scope is made
// and closes exactly the dialog it opened, once, when close() is called or the scope ends,
// whichever comes first, on every path out (success, failure, an early return). It never
// closes another route that happens to be on top. GUI thread only.
//
//   ui::ProgressScope progress(this);
//   co_await write();
//   progress.close();  // before the success message
//   messenger.show(...);

#include <QPointer>
#include <QWidget>

#include "ui/ProgressDialog.h"

namespace corvane::ui {

class ProgressScope {
 public:
  explicit ProgressScope(QWidget* context);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

  void close();
  bool isOpen() const;
  ProgressDialog* dialog() const { return _dialog; }

 private:
  QPointer<ProgressDialog> _dialog;
};

}  // namespace corvane::ui
