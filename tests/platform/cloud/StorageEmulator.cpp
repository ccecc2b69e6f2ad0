/*
 * Starts the storage emulator once per program, on the first call to instance(), and gives tests a
 * project pointing at it. The constructor checks that firebase-tools is installed, points TMPDIR
 * at the emulator's own temporary folder, then starts node on the emulator script with the tools
 * folder, port and project id and waits for its ready line.
 */
#include "StorageEmulator.h"

#include <QFileInfo>

namespace corvane::platform::cloud::testing {

namespace {

const QString kProjectId = QStringLiteral("demo-corvane");

}  // namespace

StorageEmulator& StorageEmulator::instance() {
  static StorageEmulator emulator;
  return emulator;
}

// port_ is chosen in the initialiser list because the start arguments below use it; temporary_ is
// declared before process_, so it exists when TMPDIR is set and is destroyed after process_.
StorageEmulator::StorageEmulator() : port_(EmulatorProcess::freePort()) {
  const QString tools = QStringLiteral(CORVANE_FIREBASE_TOOLS);
  if (!QFileInfo::exists(tools + QStringLiteral("/node_modules/firebase-tools"))) {
    EmulatorProcess::giveUp(
        QStringLiteral("The storage emulator is missing: no firebase-tools under %1 (the test "
                       "cloud.install_emulators installs it there with npm)")
            .arg(tools));
  }
  // Set in this program's environment before the emulator starts.
  qputenv("TMPDIR", temporary_.path().toUtf8());
  process_.start(
      QStringLiteral("The storage emulator"), QStringLiteral("node"),
      {QStringLiteral(CORVANE_STORAGE_EMULATOR_SCRIPT), tools, QString::number(port_), kProjectId},
      QStringLiteral("Storage emulator ready"), kStartTimeout);
}

CloudProject StorageEmulator::project() const {
  CloudProject project;
  project.options.projectId = kProjectId;
  // The bucket is derived from the project id: "demo-corvane.appspot.com".
  project.options.storageBucket = kProjectId + QStringLiteral(".appspot.com");
  project.endpoints.storage = QStringLiteral("http://127.0.0.1:%1").arg(port_);
  return project;
}

}  // namespace corvane::platform::cloud::testing
