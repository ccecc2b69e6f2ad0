#include "settings_page/DesktopParametresScreen.h"

namespace corvane::app {

DesktopParametresScreen::DesktopParametresScreen(QVariantMap userData, QWidget* parent)
    : QWidget(parent), userData(std::move(userData)) {}

}  // namespace corvane::app
