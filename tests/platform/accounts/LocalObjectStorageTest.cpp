/*
 * Tests LocalObjectStorage, which keeps objects as files below a storage folder in a TemporaryHome
 * and checks each change against the user an IdentitySource reports. The tests cover reading back
 * through file URLs, replacement, the kept content type, not-found codes, and many writes at once
 * into a new folder. They also check that the thread pool's ended workers still let thread keys be
 * made and deleted. Malformed or ambiguous paths must be refused, as must changes outside the
 * signed-in user's accounting_proofs folder and paths that pass through a planted link. Most
 * refusal tests compare an allFiles snapshot taken before and after, to show that nothing on disk
 * changed.
 */
#include "local/LocalObjectStorage.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <atomic>
#include <memory>
#include <thread>

#include "FutureFailure.h"
#include "TemporaryHome.h"
#include "local/DataFolder.h"

namespace corvane::platform::local {
namespace {

// The fixture keeps the same shared object it gives the storage, so assigning userId changes the
// user the storage sees on its next call.
class SettableIdentity : public IdentitySource {
 public:
  QString currentUserId() const override { return userId; }
  // The default matches the fixture's own prefix, accounting_proofs/uid42/.
  QString userId = QStringLiteral("uid42");
};

class LocalObjectStorageTest : public testing::Test {
 protected:
  // Every file under the temporary home, to show that nothing was written anywhere.
  QStringList allFiles() const {
    QStringList files;
    QDirIterator it(home.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
  }
  // Returns an empty array when the file cannot be opened, so a missing file and an empty object
  // read the same here.
  QByteArray readUrl(const QString& url) const {
    QFile file(QUrl(url).toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  TemporaryHome home;
  // Members are built in declaration order: home before folder, and folder and identity before
  // storage, which needs both.
  QString folder = storageFolder(home.file(QStringLiteral("data")));
  std::shared_ptr<SettableIdentity> identity = std::make_shared<SettableIdentity>();
  LocalObjectStorage storage{folder, identity};
  const QString own = QStringLiteral("accounting_proofs/uid42/");
  const QString path = own + QStringLiteral("2025/01 Janvier/facture été.jpg");
  // The explicit length of 11 keeps the NUL byte and the two bytes after it.
  const QByteArray image = QByteArray("\x89PNG\r\n\x1a\n\0\1\2", 11);
};

TEST_F(LocalObjectStorageTest, StoredObjectReadsBackThroughItsUrl) {
  storage.putData(path, image, QStringLiteral("image/jpeg")).waitForFinished();

  const QString url = storage.downloadUrl(path).result();
  EXPECT_TRUE(url.startsWith(QStringLiteral("file:///"))) << url.toStdString();
  // Compares against folder plus '/', so a sibling such as ".../data-other" cannot pass as lying
  // inside the storage folder.
  EXPECT_TRUE(QUrl(url).toLocalFile().startsWith(folder + QLatin1Char('/')));
  EXPECT_EQ(readUrl(url), image);
}

TEST_F(LocalObjectStorageTest, PutReplacesTheObject) {
  storage.putData(path, image, QStringLiteral("image/jpeg")).waitForFinished();
  storage.putData(path, QByteArray("second"), QStringLiteral("image/jpeg")).waitForFinished();
  EXPECT_EQ(readUrl(storage.downloadUrl(path).result()), QByteArray("second"));
}

TEST_F(LocalObjectStorageTest, KeepsTheContentTypeOfTheLastWriteUntilRemoved) {
  // Before any write, an unknown path has a null content type.
  EXPECT_EQ(storage.contentType(path), QString());
  storage.putData(path, image, QStringLiteral("image/png")).waitForFinished();
  storage.putData(path, image, QStringLiteral("image/jpeg")).waitForFinished();
  EXPECT_EQ(storage.contentType(path), QStringLiteral("image/jpeg"));
  storage.remove(path).waitForFinished();
  EXPECT_EQ(storage.contentType(path), QString());
}

TEST_F(LocalObjectStorageTest, EmptyObjectIsKept) {
  // An empty array with no content type must still create an object that reads back as empty.
  storage.putData(own + "empty", QByteArray(), {}).waitForFinished();
  EXPECT_EQ(readUrl(storage.downloadUrl(own + "empty").result()), QByteArray());
}

TEST_F(LocalObjectStorageTest, RemovedObjectIsGone) {
  storage.putData(path, image, {}).waitForFinished();
  storage.remove(path).waitForFinished();

  EXPECT_EQ(failureCode(storage.downloadUrl(path)), QStringLiteral("object-not-found"));
  EXPECT_EQ(failureCode(storage.remove(path)), QStringLiteral("object-not-found"));
}

TEST_F(LocalObjectStorageTest, MissingObjectOrFolderIsNotFound) {
  storage.putData(path, image, {}).waitForFinished();
  // own+"2025" exists only as a folder made by the write above; a folder is not an object, so it
  // must be not-found too.
  for (const QString& missing : {own + "nothing.jpg", own + "2025"}) {
    EXPECT_EQ(failureCode(storage.downloadUrl(missing)), QStringLiteral("object-not-found"));
    EXPECT_EQ(failureCode(storage.remove(missing)), QStringLiteral("object-not-found"));
  }
  EXPECT_EQ(readUrl(storage.downloadUrl(path).result()), image);
}

TEST_F(LocalObjectStorageTest, WriteOverAFolderFailsClearly) {
  storage.putData(own + "a/b/c", image, {}).waitForFinished();
  // own+"a/b" is already a folder holding c, so this write must fail as internal and name the path
  // it was given.
  const auto failure = failureOf(storage.putData(own + "a/b", image, {}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code(), QString(codes::kInternal));
  EXPECT_TRUE(failure->message().contains(own + "a/b"));
}

// Makes and deletes a thread key, as the C++ run-time does when the program ends; false when
// that never finishes.
bool threadKeysStillWork() {
  // The flag is shared so the detached thread can still set it safely after this function returns
  // on a timeout.
  auto done = std::make_shared<std::atomic_bool>(false);
  std::thread([done] {
    pthread_key_t key;
    if (pthread_key_create(&key, nullptr) == 0) pthread_key_delete(key);
    *done = true;
  }).detach();
  // Waits up to 20 s, polling every 10 ms; false means creating or deleting the key hung.
  const QDeadlineTimer deadline(20000);
  while (!*done && !deadline.hasExpired()) QThread::msleep(10);
  return *done;
}

// The storage works on Qt's threads, which end when idle or when the program ends: under MinGW,
// threads that had checked a path once ended by reading freed memory, which left the run-time's
// lock on its thread keys taken, and the program never ended.
TEST_F(LocalObjectStorageTest, ItsEndedWorkersLetTheProgramEnd) {
  storage.putData(own + QStringLiteral("first"), image, {}).waitForFinished();
  QList<QFuture<void>> writes;  // at once, so on several threads
  // Started without waiting in between, so the pool spreads the writes over several threads.
  for (int i = 0; i < 8; ++i) writes.append(storage.putData(own + QString::number(i), image, {}));
  for (QFuture<void>& write : writes) write.waitForFinished();

  QThreadPool::globalInstance()->waitForDone();  // ends its threads
  EXPECT_TRUE(threadKeysStillWork());
}

// Each object in a folder of its own below one new folder, all saved at once: several threads
// make that new folder at the same moment.
TEST_F(LocalObjectStorageTest, ObjectsSavedAtOnceIntoANewFolderAreAllKept) {
  constexpr int kObjects = 16;
  // For example pathOf(3) is "accounting_proofs/uid42/batch/3/proof"; "batch" does not exist yet,
  // so every write must create it.
  const auto pathOf = [this](int i) { return own + QStringLiteral("batch/%1/proof").arg(i); };
  QList<QFuture<void>> writes;
  for (int i = 0; i < kObjects; ++i) writes.append(storage.putData(pathOf(i), image, {}));
  for (int i = 0; i < kObjects; ++i) {
    const auto failure = failureOf(writes[i]);
    EXPECT_FALSE(failure) << i << ": " << failure->message().toStdString();
    EXPECT_EQ(readUrl(storage.downloadUrl(pathOf(i)).result()), image) << i;
  }
}

class HostilePathTest : public LocalObjectStorageTest,
                        public testing::WithParamInterface<QString> {};

TEST_P(HostilePathTest, IsRefusedAndTouchesNothing) {
  const QString hostile = GetParam();
  // A file the hostile paths aim at, beside the storage folder.
  QDir().mkpath(folder);
  QFile victim(home.file(QStringLiteral("data/victim")));
  ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
  victim.write("keep me");
  victim.close();
  const QStringList before = allFiles();

  EXPECT_EQ(failureCode(storage.putData(hostile, image, {})), QString(codes::kInvalidArgument));
  EXPECT_EQ(failureCode(storage.downloadUrl(hostile)), QString(codes::kInvalidArgument));
  EXPECT_EQ(failureCode(storage.remove(hostile)), QString(codes::kInvalidArgument));
  // fullPath reports a refusal by throwing CloudError rather than through a future.
  EXPECT_THROW(storage.fullPath(hostile), CloudError);

  // Same list of files as before, and the victim's content below is unchanged.
  EXPECT_EQ(allFiles(), before);
  ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
  EXPECT_EQ(victim.readAll(), QByteArray("keep me"));
}

// Cases: empty, absolute, trailing slash, empty segment, dot segments, backslashes, and embedded
// NULs (the lengths 3 and 11 keep the NUL), then Windows trailing dot or space, stream colon,
// drive prefix, and reserved device names in any case, with or without an extension.
INSTANTIATE_TEST_SUITE_P(
    Paths, HostilePathTest,
    testing::Values(QString(), QStringLiteral("/"), QStringLiteral("/victim"), QStringLiteral("a/"),
                    QStringLiteral("a//b"), QStringLiteral("."), QStringLiteral(".."),
                    QStringLiteral("../victim"), QStringLiteral("a/../../victim"),
                    QStringLiteral("a/./b"), QStringLiteral("..\\victim"), QStringLiteral("a\\b"),
                    QString::fromUtf16(u"a\0b", 3), QString::fromUtf16(u"victim\0.jpg", 11),
                    // One path must name one file on Windows too.
                    QStringLiteral("accounting_proofs/uid42/facture."),
                    QStringLiteral("accounting_proofs/uid42/facture "),
                    QStringLiteral("accounting_proofs/uid42./facture.jpg"),
                    QStringLiteral("accounting_proofs/uid42/facture.jpg:secret"),
                    QStringLiteral("accounting_proofs/uid42/C:facture.jpg"),
                    QStringLiteral("accounting_proofs/uid42/CON"),
                    QStringLiteral("accounting_proofs/uid42/nul.jpg"),
                    QStringLiteral("accounting_proofs/uid42/Com1.txt"),
                    QStringLiteral("accounting_proofs/uid42/LPT9")));

struct FullPathCase {
  const char* given;
  const char* expected;
};

class FullPathTest : public LocalObjectStorageTest,
                     public testing::WithParamInterface<FullPathCase> {};

// For an accepted path fullPath returns the same string: a name that only starts with a reserved
// word ("console.jpg") or with a dot is kept as it is.
TEST_P(FullPathTest, IsTheNormalisedPath) {
  EXPECT_EQ(storage.fullPath(QString::fromUtf8(GetParam().given)),
            QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Paths, FullPathTest,
                         testing::Values(FullPathCase{"accounting_proofs/u/2025/01 Janvier/a.jpg",
                                                      "accounting_proofs/u/2025/01 Janvier/a.jpg"},
                                         FullPathCase{"a", "a"},
                                         FullPathCase{"a/console.jpg", "a/console.jpg"},
                                         FullPathCase{"a/.hidden", "a/.hidden"}));

struct ChangeCase {
  const char* name;
  const char* signedIn;  // empty: nobody
  const char* path;
};

// Makes gtest print the case's name instead of the raw bytes of the struct.
void PrintTo(const ChangeCase& change, std::ostream* out) { *out << change.name; }

class ForeignChangeTest : public LocalObjectStorageTest,
                          public testing::WithParamInterface<ChangeCase> {};

// As the cloud rules will say: a user writes and deletes only their own supporting documents.
TEST_P(ForeignChangeTest, IsPermissionDeniedAndTouchesNothing) {
  const QString target = QString::fromUtf8(GetParam().path);
  // The owner's file is written first, so the refusals below have an existing file they must not
  // delete.
  identity->userId = QStringLiteral("owner");
  storage.putData(QStringLiteral("accounting_proofs/owner/kept.jpg"), image, {}).waitForFinished();
  const QStringList before = allFiles();
  // From here on calls run as the case's user; an empty id means nobody is signed in.
  identity->userId = QString::fromUtf8(GetParam().signedIn);

  // Three changes are tried: writing the target, deleting the owner's file, and deleting the
  // target; each must be permission-denied.
  EXPECT_EQ(failureCode(storage.putData(target, image, {})), QString(codes::kPermissionDenied));
  EXPECT_EQ(failureCode(storage.remove(QStringLiteral("accounting_proofs/owner/kept.jpg"))),
            QString(codes::kPermissionDenied));
  EXPECT_EQ(failureCode(storage.remove(target)), QString(codes::kPermissionDenied));
  EXPECT_EQ(allFiles(), before);
}

// The cases are: signed out, another user's folder, outside accounting_proofs, the user's proofs
// folder path itself rather than a file below it, and the top level.
INSTANTIATE_TEST_SUITE_P(
    Changes, ForeignChangeTest,
    testing::Values(ChangeCase{"SignedOut", "", "accounting_proofs/owner/new.jpg"},
                    ChangeCase{"AnotherUsersFolder", "intruder", "accounting_proofs/owner/x.jpg"},
                    ChangeCase{"OutsideTheProofs", "intruder", "receipts/intruder/x.jpg"},
                    ChangeCase{"TheProofsFolderItself", "intruder", "accounting_proofs/intruder"},
                    ChangeCase{"AtTheTop", "intruder", "x.jpg"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// A link planted in the store's folder would carry a write, a read or a delete outside it.
TEST_F(LocalObjectStorageTest, ALinkPlantedInTheFolderIsNeverFollowed) {
  const QString outside = home.file(QStringLiteral("outside"));
  QDir().mkpath(outside);
  QFile victim(outside + "/facture.jpg");
  ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
  victim.write("keep me");
  victim.close();
  QDir().mkpath(folder + "/accounting_proofs/uid42");
  // A folder link: own+"2025" leads to the outside folder.
  ASSERT_TRUE(QFile::link(outside, folder + "/accounting_proofs/uid42/2025"));
  // A file link: own+"lien.jpg" leads to the outside file.
  ASSERT_TRUE(QFile::link(outside + "/facture.jpg", folder + "/accounting_proofs/uid42/lien.jpg"));

  for (const QString& through : {own + "2025/facture.jpg", own + "lien.jpg"}) {
    // A path through either link is permission-denied for writing, reading the URL and deleting.
    EXPECT_EQ(failureCode(storage.putData(through, image, {})), QString(codes::kPermissionDenied))
        << through.toStdString();
    EXPECT_EQ(failureCode(storage.downloadUrl(through)), QString(codes::kPermissionDenied));
    EXPECT_EQ(failureCode(storage.remove(through)), QString(codes::kPermissionDenied));
  }
  // Creating a new file through the linked folder is refused too.
  EXPECT_EQ(failureCode(storage.putData(own + "2025/nouveau.jpg", image, {})),
            QString(codes::kPermissionDenied));
  // The outside folder still holds only its one file, with its old content.
  EXPECT_EQ(QDir(outside).entryList(QDir::Files), QStringList{"facture.jpg"});
  ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
  EXPECT_EQ(victim.readAll(), QByteArray("keep me"));
}

}  // namespace
}  // namespace corvane::platform::local
