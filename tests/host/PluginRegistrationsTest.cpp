/*
 * Tests the registration of all plug-ins against a bare registry: the fixed order of the nine, the
 * services they publish and when background account work starts. It also covers how the database
 * shares the published accounts, how clearing releases the backend and the file permissions left
 * behind. The last group checks what is published instead when the store cannot be opened. Every
 * test gets its own XDG data home, so the Corvane data folder and its database start fresh.
 * StartPluginsAhead may open the backend on another thread before RegisterAllPlugins, which must
 * then publish that same backend.
 */
#include "PluginRegistrations.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThreadPool>

#include <ostream>

#include "engine/EngineViewController.h"
#include "engine/PluginRegistrar.h"
#include "local/DataFolder.h"
#include "platform/Authentication.h"
#include "platform/CloudApp.h"
#include "platform/DesktopServices.h"
#include "platform/DocumentDatabase.h"
#include "platform/FilePicker.h"
#include "platform/OAuthWindow.h"
#include "platform/ObjectStorage.h"
#include "platform/Printing.h"
#include "platform/ServiceNames.h"
#include "platform/StoreOpenFailure.h"

#include <sys/stat.h>

namespace corvane::host {
namespace {

namespace services = platform::services;

// Just the registry part of an engine, so that the registrations are seen on their own.
class RegistryEngine final : public engine::Engine {
 public:
  // Frames and fonts play no part here; only the registrar lookup matters, and it hands out the
  // registry's registrar for the named plug-in.
  void setNextFrameCallback(std::function<void()>) override {}
  void reloadSystemFonts() override {}
  engine::PluginRegistrar* registrarForPlugin(const std::string& pluginName) override {
    return registry.registrarFor(pluginName);
  }

  engine::PluginRegistry registry;
};

// Spins the event loop until the future finishes, failing the test after ten seconds, then returns
// the result. For a void future it only waits, and the test expecting a CloudError from a void
// future counts on that wait surfacing the stored exception.
template <typename T>
T await(QFuture<T> future) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
  if constexpr (std::is_void_v<T>) {
    future.waitForFinished();
  } else {
    return future.result();
  }
}

class PluginRegistrationsTest : public ::testing::Test {
 protected:
  // Points XDG_DATA_HOME at this test's own temporary folder, which also undoes any redirection a
  // previous test left behind.
  void SetUp() override {
    ASSERT_TRUE(dataHome_.isValid());
    qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
  }

  QTemporaryDir dataHome_;
};

TEST_F(PluginRegistrationsTest, RegistersTheNinePluginsInTheirFixedOrder) {
  RegistryEngine engine;
  RegisterAllPlugins(&engine);
  EXPECT_EQ(engine.registry.pluginOrder(),
            (std::vector<std::string>{kCloudFirestorePlugin, kDesktopWebviewAuthPlugin,
                                      kFirebaseAuthPlugin, kFirebaseCorePlugin,
                                      kFirebaseStoragePlugin, kPermissionHandlerPlugin,
                                      kPrintingPlugin, kSharePlusPlugin, kUrlLauncherPlugin}));
}

TEST_F(PluginRegistrationsTest, TheAccountsPrepareForTheFirstSignInOnlyOnceTheWindowShows) {
  RegistryEngine engine;
  RegisterAllPlugins(&engine);
  // Registration alone must leave the global pool idle; the message gives the reason.
  EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0)
      << "the first frame must not share the machine with the hashing";
  // Signalling the first frame is what starts the account work on the pool.
  engine.registry.firstFrameShown();
  EXPECT_GT(QThreadPool::globalInstance()->activeThreadCount(), 0);
  // Waits for that work so that it does not outlive the temporary data folder removed after the
  // test.
  QThreadPool::globalInstance()->waitForDone(20000);
}

TEST_F(PluginRegistrationsTest, TheBackendOpenedAheadIsTheOneThePluginsPublish) {
  // Starts opening the backend before any engine exists, as the host does at launch.
  StartPluginsAhead();
  RegistryEngine engine;
  RegisterAllPlugins(&engine);
  const auto accounts =
      engine.registry.service<platform::Authentication>(services::kAuthentication);
  const auto database =
      engine.registry.service<platform::DocumentDatabase>(services::kDocumentDatabase);
  ASSERT_NE(accounts, nullptr);
  ASSERT_NE(database, nullptr);
  // Creating the account leaves this user signed in, which the store's add below needs.
  const platform::AuthUser user = await(accounts->createUserWithEmailAndPassword(
      QStringLiteral("amal@exemple.ma"), QStringLiteral("secret123")));
  // The store asks these very accounts who is signed in.
  const QString id = await(database->collection(QStringLiteral("apartments"))
                               .add({{QStringLiteral("userId"), user.uid}}));
  // The add and the read succeed only because the store answers to the very accounts that were
  // published.
  EXPECT_TRUE(await(database->collection(QStringLiteral("apartments")).doc(id).get()).exists);
}

TEST_F(PluginRegistrationsTest, PublishesTheEmbeddedServicesAndNothingForTheOthers) {
  RegistryEngine engine;
  RegisterAllPlugins(&engine);
  const auto& registry = engine.registry;
  EXPECT_NE(registry.service<platform::DocumentDatabase>(services::kDocumentDatabase), nullptr);
  EXPECT_NE(registry.service<platform::Authentication>(services::kAuthentication), nullptr);
  EXPECT_NE(registry.service<platform::CloudApp>(services::kCloudApp), nullptr);
  EXPECT_NE(registry.service<platform::ObjectStorage>(services::kObjectStorage), nullptr);
  EXPECT_NE(registry.service<platform::DesktopServices>(services::kDesktopServices), nullptr);
  EXPECT_NE(registry.service<platform::FilePicker>(services::kFilePicker), nullptr);
  EXPECT_NE(registry.service<platform::OAuthWindow>(services::kOAuthWindow), nullptr);
  EXPECT_NE(registry.service<platform::Printing>(services::kPrinting), nullptr);
  // Registration has already created the database file under the Corvane folder in the data home.
  const QString dataFolder = dataHome_.path() + QStringLiteral("/Corvane");
  EXPECT_TRUE(QFile::exists(platform::local::databasePath(dataFolder)));
}

TEST_F(PluginRegistrationsTest, TheStoreAsksThePublishedAuthenticationWhoIsSignedIn) {
  RegistryEngine engine;
  RegisterAllPlugins(&engine);
  auto database = engine.registry.service<platform::DocumentDatabase>(services::kDocumentDatabase);
  auto auth = engine.registry.service<platform::Authentication>(services::kAuthentication);
  const QVariantMap profile{{QStringLiteral("email"), QStringLiteral("syndic@example.fr")}};

  // No one is signed in yet, so the store refuses the write.
  EXPECT_THROW(await(database->set(QStringLiteral("users"), QStringLiteral("someone"), profile,
                                   platform::SetMode::Replace)),
               platform::CloudError);

  const platform::AuthUser user = await(auth->createUserWithEmailAndPassword(
      QStringLiteral("syndic@example.fr"), QStringLiteral("motdepasse123")));
  ASSERT_FALSE(user.uid.isEmpty());
  // The same write now passes for the signed-in user's own document.
  await(database->set(QStringLiteral("users"), user.uid, profile, platform::SetMode::Replace));
  const platform::DocumentSnapshot stored = await(database->get(QStringLiteral("users"), user.uid));
  EXPECT_TRUE(stored.exists);
  EXPECT_EQ(stored.data.value(QStringLiteral("email")), QStringLiteral("syndic@example.fr"));
}

TEST_F(PluginRegistrationsTest, ClearingTheRegistryReleasesTheBackendAndANewOneStartsAfresh) {
  std::weak_ptr<platform::DocumentDatabase> firstDatabase;
  {
    RegistryEngine engine;
    RegisterAllPlugins(&engine);
    firstDatabase =
        engine.registry.service<platform::DocumentDatabase>(services::kDocumentDatabase);
    // Clearing must drop the registry's hold on the backend; the weak pointer expiring shows that
    // no other owner is left.
    engine.registry.clear();
    EXPECT_TRUE(firstDatabase.expired());
  }
  RegistryEngine again;
  // A second registration in the same data folder must open the database again from scratch.
  RegisterAllPlugins(&again);
  EXPECT_NE(again.registry.service<platform::DocumentDatabase>(services::kDocumentDatabase),
            nullptr);
}

TEST_F(PluginRegistrationsTest, AnUnusableDataFolderLeavesTheDatabasePluginsOutWithALine) {
  // The data folder's place is taken by a plain file: nothing can be created inside it.
  QFile blocker(dataHome_.path() + QStringLiteral("/Corvane"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  RegistryEngine engine;
  ::testing::internal::CaptureStderr();
  RegisterAllPlugins(&engine);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // With no usable folder, both the database and the accounts are absent, since they share the
  // backend; the failure goes to stderr under the document database plug-in's name.
  EXPECT_EQ(engine.registry.service<void>(services::kDocumentDatabase), nullptr);
  EXPECT_EQ(engine.registry.service<void>(services::kAuthentication), nullptr);
  EXPECT_NE(errors.find(std::string("the plug-in ") + kCloudFirestorePlugin + " cannot start"),
            std::string::npos)
      << errors;
  // Plug-ins that do not need the data folder still register.
  EXPECT_NE(engine.registry.service<void>(services::kCloudApp), nullptr);
}

// Returns the permission bits of a path masked to 0777, or -1 when stat fails, so a missing file
// never matches an expected mode.
int modeOf(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : -1;
}

// Other local accounts must not read the records and password hashes, also in a data folder
// that an older version left open.
TEST_F(PluginRegistrationsTest, TheDataFolderAndTheDatabaseFilesArePrivateToTheUser) {
  // The first pass starts from an empty data home. The second loosens the folder to 0755 and the
  // file to 0644, both left by the first pass, and registration must tighten them again.
  for (const bool leftOpenBefore : {false, true}) {
    const QString folder = dataHome_.path() + QStringLiteral("/Corvane");
    const QString file = platform::local::databasePath(folder);
    if (leftOpenBefore) {
      ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    }
    RegistryEngine engine;
    RegisterAllPlugins(&engine);
    EXPECT_EQ(modeOf(folder), 0700) << leftOpenBefore;
    // The write-ahead log and shared-memory companions hold data too, so each must exist and be
    // 0600.
    for (const char* suffix : {"", "-wal", "-shm"})
      EXPECT_EQ(modeOf(file + suffix), 0600) << suffix << " " << leftOpenBefore;
  }
}

// One way to make the store unopenable: a name for the test, a step that spoils the data home and
// returns the path the failure must name, and the cause expected.
struct UnopenableStore {
  const char* name;
  // Spoils the data home; answers the path that the failure must name.
  std::function<QString(const QString& dataHome)> spoil;
  platform::StoreOpenFailure::Cause cause;
};

void PrintTo(const UnopenableStore& store, std::ostream* out) { *out << store.name; }

class UnopenableStoreTest : public PluginRegistrationsTest,
                            public ::testing::WithParamInterface<UnopenableStore> {};

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST_P(UnopenableStoreTest, PublishesWhyInPlaceOfTheDatabaseAndLeavesTheFileAsItIs) {
  // The spoiling runs once, so both passes below see the same spoiled data home.
  const QString path = GetParam().spoil(dataHome_.path());
  const QFileInfo before(path);
  const QByteArray content = before.isFile() ? contentOf(path) : QByteArray();
  // The folder listing is taken first, so that any entry created during the failed opening shows
  // up as a difference.
  const QStringList folderBefore = QDir(before.path()).entryList(QDir::Files | QDir::Dirs);

  // Registering on its own, and after the host has started the opening ahead on another thread.
  for (const bool openedAhead : {false, true}) {
    SCOPED_TRACE(openedAhead ? "opened ahead" : "opened at registration");
    // The second pass opens the backend ahead first, so the failure must also be carried over from
    // that thread.
    if (openedAhead) StartPluginsAhead();
    RegistryEngine engine;
    ::testing::internal::CaptureStderr();
    RegisterAllPlugins(&engine);
    ::testing::internal::GetCapturedStderr();

    // Instead of a database, a StoreOpenFailure is published with the cause, the path and a
    // non-empty detail.
    EXPECT_EQ(engine.registry.service<void>(services::kDocumentDatabase), nullptr);
    const auto failure =
        engine.registry.service<platform::StoreOpenFailure>(services::kStoreOpenFailure);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->cause, GetParam().cause);
    EXPECT_EQ(failure->path, path);
    EXPECT_FALSE(failure->detail.isEmpty());
    // An existing file is left byte for byte as it was, and nothing is added beside it.
    if (before.isFile()) EXPECT_EQ(contentOf(path), content);
    EXPECT_EQ(QDir(before.path()).entryList(QDir::Files | QDir::Dirs), folderBefore);
  }
}

// Creates the Corvane folder and writes the given bytes at the database path inside it, returning
// that path.
QString writeDatabaseFile(const QString& dataHome, const QByteArray& content) {
  QDir().mkpath(dataHome + QStringLiteral("/Corvane"));
  const QString path = platform::local::databasePath(dataHome + QStringLiteral("/Corvane"));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(content);
  return path;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, UnopenableStoreTest,
    ::testing::Values(UnopenableStore{"NotADatabase",
                                      [](const QString& home) {
                                        // 8192 bytes that are not a database at all are reported
                                        // as Damaged.
                                        return writeDatabaseFile(home, QByteArray(8192, 'x'));
                                      },
                                      platform::StoreOpenFailure::Cause::Damaged},
                      UnopenableStore{"TruncatedDatabase",
                                      [](const QString& home) {
                                        // A real database header whose pages are missing.
                                        QByteArray header("SQLite format 3", 16);
                                        header.append(QByteArray::fromHex("1000010100402020"));
                                        // Pads the header with zeros to 4096 bytes.
                                        header.append(QByteArray(4096 - header.size(), '\0'));
                                        header[31] = 9;  // claims nine pages
                                        return writeDatabaseFile(home, header);
                                      },
                                      platform::StoreOpenFailure::Cause::Damaged},
                      UnopenableStore{"FolderTakenByAFile",
                                      [](const QString& home) {
                                        // A plain file stands in the folder's place, so the
                                        // failure names the folder itself, with cause
                                        // MissingFolder.
                                        QFile blocker(home + QStringLiteral("/Corvane"));
                                        blocker.open(QIODevice::WriteOnly);
                                        return home + QStringLiteral("/Corvane");
                                      },
                                      platform::StoreOpenFailure::Cause::MissingFolder},
                      UnopenableStore{"ParentFolderIsAFile",
                                      [](const QString& home) {
                                        QFile blocker(home + QStringLiteral("/share"));
                                        blocker.open(QIODevice::WriteOnly);
                                        // Points XDG_DATA_HOME at the plain file, so no Corvane
                                        // folder can be created under it; SetUp resets the
                                        // variable for the next test.
                                        qputenv("XDG_DATA_HOME",
                                                (home + QStringLiteral("/share")).toUtf8());
                                        return home + QStringLiteral("/share/Corvane");
                                      },
                                      platform::StoreOpenFailure::Cause::MissingFolder}),
    [](const ::testing::TestParamInfo<UnopenableStore>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::host
