#include "desktop_ui/apartments/DesktopAppartementsScreen.h"

#include "desktop_ui/apartments/DesktopAppartementsScreenState.h"

namespace corvane::app {

DesktopAppartementsScreen::DesktopAppartementsScreen(QWidget* parent)
    : QWidget(parent), _state(std::make_unique<DesktopAppartementsScreenState>(this)) {
  setAccessibleName(QStringLiteral("Appartements"));
}

// The state goes first: its controls are children of the screen, still alive while it ends.
DesktopAppartementsScreen::~DesktopAppartementsScreen() { _state.reset(); }

}  // namespace corvane::app
