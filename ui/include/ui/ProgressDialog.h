#pragma once
// The progress dialog of the record screens: a progress circle centred over the barrier, no
// frame, no text. The user cannot dismiss it; the operation that opened it closes it, with
// close() or by popping the navigator. GUI thread only.

#include "ui/ModalRoute.h"

namespace corvane::ui {

class ProgressDialog : public ModalRoute {
  Q_OBJECT

 public:
  static ProgressDialog* open(QWidget* context);

 protected:
  QRect contentGeometry() const override;

 private:
  explicit ProgressDialog(QWidget* context);
};

}  // namespace corvane::ui
