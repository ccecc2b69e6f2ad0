#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "local/SqliteDocumentStore.h"

namespace corvane::platform::local {
namespace {

using testing::await;

// A screen's coroutine keeps its references across a co_await while the application may drop
// the services that made them; the references must keep the database they write to.
TEST(DocumentReferenceTest, ReferencesKeepTheirDatabaseAfterItsOwnerLetsGo) {
  testing::TemporaryDatabase folder;
  std::shared_ptr<DocumentDatabase> owner = SqliteDocumentStore::openUnrestricted(folder.path());
  const std::weak_ptr<DocumentDatabase> watch = owner;
  const CollectionReference users = owner->collection("users");
  const DocumentReference profile = users.doc("u1");
  owner.reset();

  ASSERT_FALSE(watch.expired());
  await(profile.set({{"email", "a@example.com"}}));
  EXPECT_EQ(await(profile.get()).data.value("email").toString(), "a@example.com");
  EXPECT_EQ(await(users.get(users.query())).documents.size(), 1);
}

}  // namespace
}  // namespace corvane::platform::local
