#pragma once

namespace corvane::host {

// Qt's accessibility bridge connects to the session bus when the event loop starts, and with it
// the first frame: making the connection on another thread meanwhile takes that wait off the
// start. Call it once the application object exists; it returns at once.
void connectSessionBusAhead();

}  // namespace corvane::host
