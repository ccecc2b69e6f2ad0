#pragma once
// What the shell hands to the factory of each section's screen.

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

#include "ui/SnackBarMessenger.h"

namespace corvane::app {

struct SectionContext {
  // The signed-in user's id when the screen is made; empty when nobody is signed in.
  QString userId;
  // The profile map the shell was given at sign-in, unchanged.
  QVariantMap profile;
  // The messenger of the shell's page, where the section's snack bars show.
  QPointer<ui::SnackBarMessenger> messenger;
  // Shows the section of that index, as a tap on its row does (the dashboard's quick actions).
  // Safe to call after the shell is gone: it then does nothing.
  std::function<void(int)> changeSection;
};

}  // namespace corvane::app
