#include "main/LoginScreen.h"

namespace corvane::app {

LoginScreen::LoginScreen(QWidget* parent) : QWidget(parent) {}

}  // namespace corvane::app
