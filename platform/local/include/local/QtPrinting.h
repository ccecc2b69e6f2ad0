#pragma once
// Printing through Qt Print Support: the print preview dialog over a printer named after the job,
// its pages drawn by the document that the layout callback answers. Needs a QApplication; UI
// thread only.

#include "platform/Printing.h"

namespace corvane::platform::local {

class QtPrinting : public Printing {
 public:
  QtPrinting() = default;

  // The dialog is window-modal over the active window and offers A4 with 2 cm margins first.
  QFuture<void> print(const QString& jobName, PrintLayoutCallback layout) override;
};

}  // namespace corvane::platform::local
