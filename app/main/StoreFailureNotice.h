#pragma once
// What the window shows when the data file cannot be opened: the file, the cause and what to
// do, over the page background, with one button that ends the program with exit code 1. The
// file is left exactly as it is. GUI thread only.

#include <qcoro/qcorotask.h>
#include <QString>

#include "platform/StoreOpenFailure.h"

namespace corvane::app {

// The sentence for the user: names the path, says why and what to do.
QString storeFailureText(const platform::StoreOpenFailure& failure);

// Makes the notice the whole window and waits for the user to read it, then asks the event
// loop to end with exit code 1. The system's own words go to the console.
QCoro::Task<> showStoreFailure(platform::StoreOpenFailure failure);

}  // namespace corvane::app
