#pragma once
// The storage emulator of the firebase-tools package installed under the build folder, started
// once per test program by storage-emulator.js, which checks the project's storage rules in
// place of the rules engine that the emulator would download.

#include <QTemporaryDir>

#include "EmulatorProcess.h"
#include "cloud/CloudEndpoints.h"

namespace corvane::platform::cloud::testing {

class StorageEmulator {
 public:
  static StorageEmulator& instance();

  CloudProject project() const;

 private:
  StorageEmulator();

  // The emulator keeps its objects under the temporary folder: one of its own, so that
  // programs running side by side do not share them.
  QTemporaryDir temporary_;
  quint16 port_;
  EmulatorProcess process_;
};

}  // namespace corvane::platform::cloud::testing
