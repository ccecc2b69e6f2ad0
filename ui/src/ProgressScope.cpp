/*
 * Holds a progress dialog for the scope's lifetime: construction opens it, and close or
 * destruction closes it. After the first close the pointer is null, so later calls do nothing.
 */
#include "ui/ProgressScope.h"

#include "ui/ProgressDialog.h"

namespace corvane::ui {

ProgressScope::ProgressScope(QWidget* context) : _dialog(ProgressDialog::open(context)) {}

ProgressScope::~ProgressScope() { close(); }

void ProgressScope::close() {
  if (_dialog && _dialog->isOpen()) _dialog->close();
  _dialog = nullptr;
}

bool ProgressScope::isOpen() const { return _dialog && _dialog->isOpen(); }

}  // namespace corvane::ui
