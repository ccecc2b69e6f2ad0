/*
 * Runs Google's Firestore emulator for the tests and hands out what clients need to reach it: a
 * project pointing at it, unsigned tokens for any user, and owner tokens. The shared instance
 * starts on first use on three free ports. restart exports the documents, ends the process and
 * starts a new one on the same ports, seeded from that export. clear and exportDocuments call the
 * emulator's own REST endpoints, and any failure ends the test program. SwitchableTokens lets a
 * test change the signed-in user, and each change raises its generation.
 */
#include "FirestoreEmulator.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "rest/RestClient.h"

namespace corvane::platform::cloud::testing {

namespace {

const QString kProjectId = QStringLiteral("demo-corvane");
const QString kDefaultJar = QStringLiteral(
    "/usr/lib/google-cloud-sdk/platform/cloud-firestore-emulator/cloud-firestore-emulator.jar");

// An unset variable and an empty one both give the fallback.
QString setting(const char* name, const QString& fallback) {
  const QString value = qEnvironmentVariable(name);
  return value.isEmpty() ? fallback : value;
}

// URL-safe base64 without trailing padding, as used for the segments of a JWT.
QByteArray base64Url(const QByteArray& bytes) {
  return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The claims of an ID token of the accounts service, for the project, unsigned.
QString unsignedIdToken(const QString& userId) {
  // The "none" algorithm and the empty segment after the final dot leave the token unsigned; the
  // emulators take any token.
  const QJsonObject header{{"alg", "none"}, {"typ", "JWT"}};
  // sub and user_id both carry the given user, and aud and iss name the project the emulator runs.
  const QJsonObject claims{
      {"sub", userId},       {"user_id", userId},
      {"aud", kProjectId},   {"iss", "https://securetoken.google.com/" + kProjectId},
      {"iat", 1700000000},   {"auth_time", 1700000000},
      {"exp", 4100000000LL}, {"firebase", QJsonObject{{"sign_in_provider", "password"}}}};
  return QString::fromLatin1(base64Url(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.' +
                             base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact)) + '.');
}

// Always hands out the same token, renewal included, with generation 0 and user "owner".
class FixedTokens : public IdTokenSource {
 public:
  explicit FixedTokens(QString token) : token_(std::move(token)) {}
  QFuture<QString> freshIdToken() override { return QtFuture::makeReadyFuture(token_); }
  QFuture<QString> renewedIdToken() override { return freshIdToken(); }
  quint64 sessionGeneration() const override { return 0; }
  QString signedInUserId() const override { return QStringLiteral("owner"); }

 private:
  QString token_;
};

}  // namespace

FirestoreEmulator& FirestoreEmulator::instance() {
  // A function-local static: started on the first call, shared by every test in the program, and
  // destroyed when the program exits.
  static FirestoreEmulator emulator;
  return emulator;
}

std::unique_ptr<FirestoreEmulator> FirestoreEmulator::startedAlone() {
  // A separate emulator with its own ports and process, owned by the caller, leaving the shared
  // one as it is.
  return std::unique_ptr<FirestoreEmulator>(new FirestoreEmulator);
}

// The ports are chosen once, before the first start; restart keeps them, so clients made earlier
// still reach the new process.
FirestoreEmulator::FirestoreEmulator()
    : port_(EmulatorProcess::freePort()),
      webChannelPort_(EmulatorProcess::freePort()),
      webSocketPort_(EmulatorProcess::freePort()) {
  start();
}

FirestoreEmulator::~FirestoreEmulator() = default;

void FirestoreEmulator::start(const QStringList& extraArguments) {
  const QString jar = setting("CORVANE_FIRESTORE_EMULATOR_JAR", kDefaultJar);
  // A missing jar ends the test program rather than letting the tests pass without an emulator.
  if (!QFileInfo::exists(jar)) {
    EmulatorProcess::giveUp(
        QStringLiteral(
            "The Firestore emulator is missing: no %1 (install Google's cloud-firestore-emulator "
            "component there, or name its jar in CORVANE_FIRESTORE_EMULATOR_JAR)")
            .arg(jar));
  }
  // Any earlier process has already ended here, because restart resets process_ before calling
  // start.
  process_ = std::make_unique<EmulatorProcess>();
  // CORVANE_JAVA chooses the java program, the rules file is fixed when the tests are built, and
  // extra arguments go last; the start may take up to kStartTimeout.
  process_->start(
      QStringLiteral("The Firestore emulator"), setting("CORVANE_JAVA", "java"),
      QStringList{QStringLiteral("-cp"), jar,
                  QStringLiteral("com.google.cloud.datastore.emulator.firestore.CloudFirestore"),
                  QStringLiteral("--host=127.0.0.1"), QStringLiteral("--port=%1").arg(port_),
                  // Its other servers too, which would otherwise take ports another test's
                  // emulator may hold.
                  QStringLiteral("--webchannel_port=%1").arg(webChannelPort_),
                  QStringLiteral("--websocket_port=%1").arg(webSocketPort_),
                  QStringLiteral("--project_id=") + kProjectId,
                  QStringLiteral("--single_project_mode=true"),
                  QStringLiteral("--rules=") + QStringLiteral(CORVANE_FIRESTORE_RULES)} +
          extraArguments,
      QStringLiteral("Dev App Server is now running"), kStartTimeout);
}

void FirestoreEmulator::restart(const std::function<void()>& whileStopped) {
  // The documents are exported before the process ends, so the new one starts from them.
  const QString seed = exportDocuments();
  process_.reset();
  // Runs while no emulator listens, so a test can act on clients during the outage.
  if (whileStopped) whileStopped();
  start({QStringLiteral("--seed_from_export=") + seed});
}

// The documents written into a folder of the test's, as the emulator's export metadata file (its
// path as the emulator sees it).
QString FirestoreEmulator::exportDocuments() {
  const QString folder = exports_.filePath(QStringLiteral("export"));
  // The previous export is removed, so the folder ends up with exactly one export subfolder, which
  // the check below requires.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  RestClient rest;
  const QUrl url(host() + QStringLiteral("/emulator/v1/projects/") + kProjectId +
                 QStringLiteral(":export"));
  const QJsonObject body{{"database", "projects/" + kProjectId + "/databases/(default)"},
                         {"export_directory", HostProgram::hostPath(folder)}};
  const RestReply reply =
      rest.send(RestRequest("POST", url, QJsonDocument(body).toJson(), "application/json"))
          .result();
  if (!reply.ok())
    EmulatorProcess::giveUp(QStringLiteral("cannot export the emulator's documents: %1 %2")
                                .arg(reply.status)
                                .arg(QString::fromUtf8(reply.body)));
  const QFileInfoList exports = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
  if (exports.size() != 1) EmulatorProcess::giveUp(QStringLiteral("no export of the emulator"));
  // The metadata file sits inside the export's subfolder and is named after it: for a subfolder
  // "X", the result is ".../export/X/X.overall_export_metadata".
  return HostProgram::hostPath(exports.first().filePath() + QLatin1Char('/') +
                               exports.first().fileName() +
                               QStringLiteral(".overall_export_metadata"));
}

// The same address serves the REST calls here and the clients from project().
QString FirestoreEmulator::host() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

CloudProject FirestoreEmulator::project() const {
  CloudProject project;
  project.options.projectId = kProjectId;
  project.endpoints.firestore = host();
  // The emulator's gRPC server keeps the library's policy for servers: pings that come more often
  // than every 5 minutes while it sends nothing are refused after two, with the connection; every
  // listen stream would then be cut and resumed (and its whole result sent again) after a minute
  // of silence. The service's front ends take the client's pings as often as it sends them.
  project.keepalive.pingAfter = std::chrono::minutes(6);
  return project;
}

// Deletes every document of the project in one call; a failure ends the test program.
void FirestoreEmulator::clear() {
  RestClient rest;
  const QUrl url(host() + QStringLiteral("/emulator/v1/projects/") + kProjectId +
                 QStringLiteral("/databases/(default)/documents"));
  const RestReply reply = rest.send(RestRequest("DELETE", url)).result();
  if (!reply.ok()) EmulatorProcess::giveUp(QStringLiteral("cannot clear the Firestore emulator"));
}

std::shared_ptr<IdTokenSource> FirestoreEmulator::tokensFor(const QString& userId) {
  // Each call gives a new token source, so signing one client in or out leaves the others
  // unchanged.
  return std::make_shared<SwitchableTokens>(userId);
}

std::shared_ptr<IdTokenSource> FirestoreEmulator::ownerTokens() {
  // The same literal token every time; clients built with it act as the emulator's owner, past the
  // project's rules.
  return std::make_shared<FixedTokens>(QStringLiteral("owner"));
}

// The generation rises on every call, even one that signs the same user in again or signs out with
// an empty id.
void SwitchableTokens::signIn(const QString& userId) {
  const std::lock_guard lock(mutex_);
  userId_ = userId;
  ++generation_;
}

QString SwitchableTokens::signedInUserId() const {
  const std::lock_guard lock(mutex_);
  return userId_;
}

quint64 SwitchableTokens::sessionGeneration() const {
  const std::lock_guard lock(mutex_);
  return generation_;
}

QFuture<QString> SwitchableTokens::freshIdToken() {
  const std::lock_guard lock(mutex_);
  // When signed out, the token is empty; when signed in, a new unsigned token for the current user
  // is built on each call.
  return QtFuture::makeReadyFuture(userId_.isEmpty() ? QString() : unsignedIdToken(userId_));
}

// Renewal gives exactly what a fresh token would.
QFuture<QString> SwitchableTokens::renewedIdToken() { return freshIdToken(); }

}  // namespace corvane::platform::cloud::testing
