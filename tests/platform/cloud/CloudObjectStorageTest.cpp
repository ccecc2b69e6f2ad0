// The storage client against the storage emulator: what is uploaded comes back from its
// download URL, each user reaches only their own folder, and paths are checked as by every
// backend.
#include <gtest/gtest.h>

#include "FirestoreEmulator.h"
#include "StorageEmulator.h"
#include "Waiting.h"
#include "cloud/CloudObjectStorage.h"
#include "platform/CloudError.h"
#include "rest/RestClient.h"

namespace corvane::platform::cloud::testing {
namespace {

using contract::await;
using contract::errorCode;

// Every test shares the one emulator process from StorageEmulator::instance() and gets a fresh
// client signed in as "alice".
class CloudObjectStorageTest : public ::testing::Test {
 protected:
  StorageEmulator& emulator_ = StorageEmulator::instance();
  CloudObjectStorage alice_{emulator_.project(), FirestoreEmulator::tokensFor("alice")};
  // The folder holds a space and a non-ASCII letter, so every test also covers such paths.
  const QString folder_ = "accounting_proofs/alice/2025/02 Février/";
};

TEST_F(CloudObjectStorageTest, AnUploadComesBackFromItsDownloadUrl) {
  const QString path = folder_ + "1741000000000_Facture été.png";
  const QByteArray bytes("\x89PNG\r\n\x1a\n not really a picture", 29);
  await(alice_.putData(path, bytes, "image/jpeg"));

  // The URL carries a token, and a client with no credentials at all fetches the bytes with status
  // 200, so the URL alone is enough to read the object.
  const QString url = await(alice_.downloadUrl(path));
  EXPECT_TRUE(url.contains("token=")) << url.toStdString();
  RestClient anyone;
  const RestReply download = anyone.send(RestRequest("GET", QUrl(url))).result();
  EXPECT_EQ(download.status, 200);
  EXPECT_EQ(download.body, bytes);
  // fullPath is expected to drop a leading slash and give back the path as uploaded.
  EXPECT_EQ(alice_.fullPath("/" + path), path);
}

TEST_F(CloudObjectStorageTest, OnlyTheUsersOwnFolderIsReachable) {
  CloudObjectStorage bob{emulator_.project(), FirestoreEmulator::tokensFor("bob")};
  CloudObjectStorage nobody{emulator_.project(), FirestoreEmulator::tokensFor({})};
  const QString path = folder_ + "kept.png";
  await(alice_.putData(path, "alice's", "image/jpeg"));

  // Another signed-in account and a client with no user at all are refused in the same way for
  // writing, getting a URL and removing.
  for (CloudObjectStorage* other : {&bob, &nobody}) {
    EXPECT_EQ(errorCode([&] { await(other->putData(path, "overwritten", "image/jpeg")); }),
              codes::kPermissionDenied);
    EXPECT_EQ(errorCode([&] { await(other->downloadUrl(path)); }), codes::kPermissionDenied);
    EXPECT_EQ(errorCode([&] { await(other->remove(path)); }), codes::kPermissionDenied);
  }
  // Even the folder's own user is refused outside that folder.
  EXPECT_EQ(errorCode([&] { await(alice_.putData("elsewhere/x.png", "x", "image/jpeg")); }),
            codes::kPermissionDenied);
  RestClient anyone;
  // After the refused attempts the object still holds alice's bytes, so none of the refused writes
  // or removals took effect.
  EXPECT_EQ(anyone.send(RestRequest("GET", QUrl(await(alice_.downloadUrl(path))))).result().body,
            "alice's");
}

TEST_F(CloudObjectStorageTest, ADeletedObjectIsGone) {
  const QString path = folder_ + "gone.png";
  await(alice_.putData(path, "x", "image/jpeg"));
  await(alice_.remove(path));
  // After removal, both asking for its URL and removing it again report "object-not-found": a
  // second remove is not silently accepted.
  EXPECT_EQ(errorCode([&] { await(alice_.downloadUrl(path)); }), "object-not-found");
  EXPECT_EQ(errorCode([&] { await(alice_.remove(path)); }), "object-not-found");
}

TEST_F(CloudObjectStorageTest, PathsAreCheckedBeforeAnyRequest) {
  // An empty path, a ".." or "." segment, an empty segment and a backslash are each refused with
  // invalid-argument, not permission-denied, even "../bob", which would leave alice's folder.
  for (const QString path :
       {"", "accounting_proofs/alice/../bob/x.png", "accounting_proofs/alice/./x.png",
        "accounting_proofs//alice/x.png", "accounting_proofs/alice/a\\b.png"}) {
    // Names the path in any failure reported inside this iteration.
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(errorCode([&] { await(alice_.putData(path, "x", "image/jpeg")); }),
              codes::kInvalidArgument);
    EXPECT_EQ(errorCode([&] { await(alice_.downloadUrl(path)); }), codes::kInvalidArgument);
    EXPECT_EQ(errorCode([&] { await(alice_.remove(path)); }), codes::kInvalidArgument);
  }
}

}  // namespace
}  // namespace corvane::platform::cloud::testing
