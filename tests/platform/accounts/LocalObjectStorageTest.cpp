#include "local/LocalObjectStorage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUrl>

#include "FutureFailure.h"
#include "TemporaryHome.h"
#include "local/DataFolder.h"

namespace corvane::platform::local {
namespace {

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
  QByteArray readUrl(const QString& url) const {
    QFile file(QUrl(url).toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  TemporaryHome home;
  QString folder = storageFolder(home.file(QStringLiteral("data")));
  LocalObjectStorage storage{folder};
  const QString path = QStringLiteral("accounting_proofs/uid42/2025/01 Janvier/facture été.jpg");
  const QByteArray image = QByteArray("\x89PNG\r\n\x1a\n\0\1\2", 11);
};

TEST_F(LocalObjectStorageTest, StoredObjectReadsBackThroughItsUrl) {
  storage.putData(path, image, QStringLiteral("image/jpeg")).waitForFinished();

  const QString url = storage.downloadUrl(path).result();
  EXPECT_TRUE(url.startsWith(QStringLiteral("file:///"))) << url.toStdString();
  EXPECT_TRUE(QUrl(url).toLocalFile().startsWith(folder + QLatin1Char('/')));
  EXPECT_EQ(readUrl(url), image);
}

TEST_F(LocalObjectStorageTest, PutReplacesTheObject) {
  storage.putData(path, image, QStringLiteral("image/jpeg")).waitForFinished();
  storage.putData(path, QByteArray("second"), QStringLiteral("image/jpeg")).waitForFinished();
  EXPECT_EQ(readUrl(storage.downloadUrl(path).result()), QByteArray("second"));
}

TEST_F(LocalObjectStorageTest, EmptyObjectIsKept) {
  storage.putData(QStringLiteral("a/empty"), QByteArray(), {}).waitForFinished();
  EXPECT_EQ(readUrl(storage.downloadUrl(QStringLiteral("a/empty")).result()), QByteArray());
}

TEST_F(LocalObjectStorageTest, RemovedObjectIsGone) {
  storage.putData(path, image, {}).waitForFinished();
  storage.remove(path).waitForFinished();

  EXPECT_EQ(failureCode(storage.downloadUrl(path)), QStringLiteral("object-not-found"));
  EXPECT_EQ(failureCode(storage.remove(path)), QStringLiteral("object-not-found"));
}

TEST_F(LocalObjectStorageTest, MissingObjectOrFolderIsNotFound) {
  storage.putData(path, image, {}).waitForFinished();
  for (const QString& missing :
       {QStringLiteral("accounting_proofs/nothing.jpg"), QStringLiteral("accounting_proofs")}) {
    EXPECT_EQ(failureCode(storage.downloadUrl(missing)), QStringLiteral("object-not-found"));
    EXPECT_EQ(failureCode(storage.remove(missing)), QStringLiteral("object-not-found"));
  }
  EXPECT_EQ(readUrl(storage.downloadUrl(path).result()), image);
}

TEST_F(LocalObjectStorageTest, WriteOverAFolderFailsClearly) {
  storage.putData(QStringLiteral("a/b/c"), image, {}).waitForFinished();
  const auto failure = failureOf(storage.putData(QStringLiteral("a/b"), image, {}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code(), QString(codes::kInternal));
  EXPECT_TRUE(failure->message().contains(QStringLiteral("a/b")));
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

  EXPECT_EQ(allFiles(), before);
  ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
  EXPECT_EQ(victim.readAll(), QByteArray("keep me"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HostilePathTest,
    testing::Values(QString(), QStringLiteral("/"), QStringLiteral("/victim"), QStringLiteral("a/"),
                    QStringLiteral("a//b"), QStringLiteral("."), QStringLiteral(".."),
                    QStringLiteral("../victim"), QStringLiteral("a/../../victim"),
                    QStringLiteral("a/./b"), QStringLiteral("..\\victim"), QStringLiteral("a\\b"),
                    QString::fromUtf16(u"a\0b", 3), QString::fromUtf16(u"victim\0.jpg", 11)));

struct FullPathCase {
  const char* given;
  const char* expected;
};

class FullPathTest : public LocalObjectStorageTest,
                     public testing::WithParamInterface<FullPathCase> {};

TEST_P(FullPathTest, IsTheNormalisedPath) {
  EXPECT_EQ(storage.fullPath(QString::fromUtf8(GetParam().given)),
            QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Paths, FullPathTest,
                         testing::Values(FullPathCase{"accounting_proofs/u/2025/01 Janvier/a.jpg",
                                                      "accounting_proofs/u/2025/01 Janvier/a.jpg"},
                                         FullPathCase{"/a//b/", "a/b"}, FullPathCase{"a", "a"},
                                         FullPathCase{"", ""}));

}  // namespace
}  // namespace corvane::platform::local
