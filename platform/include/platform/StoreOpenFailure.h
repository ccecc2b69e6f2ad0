#pragma once
// Why the embedded store could not open. The backend publishes it in place of the services it
// would have served, so that the window, not only the console, tells the user what happened.

#include <QString>

namespace corvane::platform {

struct StoreOpenFailure {
  enum class Cause {
    Damaged,        // the file is there but is no readable database
    Unwritable,     // the folder or the file cannot be written
    MissingFolder,  // the data folder does not exist and cannot be made
    DiskFull,       // no room left where the file lives
    Other,
  };

  Cause cause = Cause::Other;
  QString path;    // the file (or, for a missing folder, the folder) concerned
  QString detail;  // the system's own words, for the console
};

}  // namespace corvane::platform
