// The suite that every document database backend passes, run against the embedded store: one
// database file per test, a store per account with an identity the test switches.
#include "DocumentDatabaseContract.h"
#include "StoreTestSupport.h"
#include "local/SqliteDocumentStore.h"

namespace corvane::platform::local {
namespace {

using contract::Account;

// Adapts the embedded store to the contract's backend interface; the unrestricted store and both
// accounts' stores all open the one temporary file this backend owns.
class EmbeddedStoreBackend : public contract::StoreBackend {
 public:
  QString userId(Account account) const override {
    // Account A maps to "alice" and any other account to "bob"; signIn uses the same mapping to
    // turn the account to sign in as into a user id.
    return account == Account::A ? QStringLiteral("alice") : QStringLiteral("bob");
  }

  DocumentDatabase& client(Account account) override { return *clientOf(account).store; }
  DocumentDatabase& unrestricted() override { return *unrestricted_; }
  void signOut(Account client) override { clientOf(client).identity->signOut(); }
  void signIn(Account client, Account as) override {
    clientOf(client).identity->signIn(userId(as));
  }

 private:
  struct Client {
    std::shared_ptr<testing::SwitchableIdentity> identity;
    std::shared_ptr<SqliteDocumentStore> store;
  };

  // Opens a client's store on first use, with an identity already signed in as that account's own
  // user; later calls return the same pair, so a signOut or signIn stays in effect for the rest of
  // the test.
  Client& clientOf(Account account) {
    Client& client = account == Account::A ? a_ : b_;
    if (!client.store) {
      client.identity = std::make_shared<testing::SwitchableIdentity>(userId(account));
      client.store = SqliteDocumentStore::open(database_.path(), client.identity);
    }
    return client;
  }

  // Declared before unrestricted_ because members are initialised in declaration order, and
  // unrestricted_'s initialiser reads this file's path.
  testing::TemporaryDatabase database_;
  std::shared_ptr<SqliteDocumentStore> unrestricted_ =
      SqliteDocumentStore::openUnrestricted(database_.path());
  Client a_;
  Client b_;
};

}  // namespace
}  // namespace corvane::platform::local

namespace corvane::platform::contract {

// Each call to the factory builds a new backend, and with it a new temporary file.
INSTANTIATE_DOCUMENT_DATABASE_CONTRACT(
    Store, ::testing::Values(StoreBackendParam{
               "embedded", [] { return std::make_unique<local::EmbeddedStoreBackend>(); }}));

}  // namespace corvane::platform::contract
