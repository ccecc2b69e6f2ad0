#include "main/CorvaneApp.h"

namespace corvane::app {

CorvaneApp::CorvaneApp(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Corvane"));
}

}  // namespace corvane::app
