#include "AuthEmulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>

#include "rest/RestClient.h"

namespace corvane::platform::cloud::testing {

namespace {

const QString kProjectId = QStringLiteral("demo-corvane");

QJsonObject loopback(quint16 port) { return QJsonObject{{"host", "127.0.0.1"}, {"port", port}}; }

}  // namespace

AuthEmulator& AuthEmulator::instance() {
  static AuthEmulator emulator;
  return emulator;
}

AuthEmulator::AuthEmulator() : port_(EmulatorProcess::freePort()) {
  const QString cli = QStringLiteral(CORVANE_FIREBASE_TOOLS "/node_modules/.bin/firebase");
  if (!QFileInfo::exists(cli)) {
    EmulatorProcess::giveUp(QStringLiteral("The accounts emulator is missing: no %1 (the test "
                                           "cloud.install_emulators installs the "
                                           "firebase-tools package there with npm)")
                                .arg(cli));
  }
  // The emulator's hub and log server take ports of their own: free ones, so that programs
  // running side by side do not meet.
  const QJsonObject emulators{{"auth", loopback(port_)},
                              {"hub", loopback(EmulatorProcess::freePort())},
                              {"logging", loopback(EmulatorProcess::freePort())},
                              {"ui", QJsonObject{{"enabled", false}}}};
  QFile config(folder_.filePath(QStringLiteral("firebase.json")));
  if (!config.open(QIODevice::WriteOnly) ||
      config.write(QJsonDocument(QJsonObject{{"emulators", emulators}}).toJson()) < 0) {
    EmulatorProcess::giveUp(QStringLiteral("cannot write the accounts emulator's settings"));
  }
  config.close();
  // Offline, the command line's fetch of its news and updates only waits for a time-out.
  qputenv("NO_UPDATE_NOTIFIER", "1");
  qputenv("CI", "1");
  qputenv("HOME", folder_.path().toUtf8());
  // The hub leaves a locator file in the temporary folder under a name that every run of the
  // project shares; a run cut short while writing it left it empty, and no later emulator on the
  // machine would start. Each emulator keeps its own.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TMPDIR"), folder_.path());
  process_.setEnvironment(environment);
  process_.start(QStringLiteral("The accounts emulator"), cli,
                 {QStringLiteral("emulators:start"), QStringLiteral("--only"),
                  QStringLiteral("auth"), QStringLiteral("--project"), kProjectId},
                 QStringLiteral("All emulators ready"), kStartTimeout, folder_.path());
  send("PATCH", QStringLiteral("/emulator/v1/projects/%1/config").arg(kProjectId),
       R"({"emailPrivacyConfig":{"enableImprovedEmailPrivacy":true}})");
}

QString AuthEmulator::host() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

CloudProject AuthEmulator::project() const {
  CloudProject project;
  project.options.projectId = kProjectId;
  project.options.apiKey = QStringLiteral("demo-key");
  project.endpoints.identityToolkit = host() + QStringLiteral("/identitytoolkit.googleapis.com");
  project.endpoints.secureToken = host() + QStringLiteral("/securetoken.googleapis.com");
  return project;
}

void AuthEmulator::clear() {
  send("DELETE", QStringLiteral("/emulator/v1/projects/%1/accounts").arg(kProjectId));
}

void AuthEmulator::send(const QByteArray& method, const QString& path, const QByteArray& body) {
  RestClient rest;
  const RestReply reply =
      rest.send(RestRequest(method, QUrl(host() + path), body, "application/json")).result();
  if (!reply.ok()) {
    EmulatorProcess::giveUp(
        QStringLiteral("the accounts emulator refused %1 %2: %3")
            .arg(QString::fromLatin1(method), path, QString::fromUtf8(reply.body)));
  }
}

}  // namespace corvane::platform::cloud::testing
