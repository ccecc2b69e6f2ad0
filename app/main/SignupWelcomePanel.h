#pragma once
// The welcome side of the wide sign-up dialog: a diagonal blue-green gradient with the
// building icon, the greeting and the product's three promises, centred vertically.
// GUI thread only.

#include "ui/GlassPanel.h"

namespace corvane::app {

class SignupWelcomePanel : public ui::GlassPanel {
  Q_OBJECT

 public:
  explicit SignupWelcomePanel(QWidget* parent = nullptr);
};

}  // namespace corvane::app
