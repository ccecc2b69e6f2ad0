#pragma once
// The application library's start-up, strictly in order: toolkit and fonts, date data of all
// locales, the default cloud application, then the root application object.

#include <qcoro/qcorotask.h>
#include <QFuture>

#include "platform/CloudApp.h"

namespace corvane::app {

// The entry point the engine runs once the library is loaded. A failure of the date data or of
// the cloud application ends it with the error on the console; no page is ever shown then. A
// data file that could not open is told in the window instead, and ends the program.
QCoro::Task<> main();

// Makes the date symbols and patterns of every locale ready for formatting.
QFuture<void> initializeDateFormatting();

// The six cloud options this build was made for.
platform::CloudOptions deploymentCloudOptions();

}  // namespace corvane::app
