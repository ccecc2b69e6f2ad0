// The suite that every document database backend passes, run against Google's Firestore
// emulator with the project's security rules: a client per account signed with that account's
// token, and the emulator's owner past the rules.
#include "DocumentDatabaseContract.h"
#include "FirestoreEmulator.h"
#include "cloud/CloudDocumentDatabase.h"

namespace corvane::platform::cloud::testing {
namespace {

using contract::Account;

class CloudStoreBackend : public contract::StoreBackend {
 public:
  CloudStoreBackend() { emulator_.clear(); }

  QString userId(Account account) const override {
    return account == Account::A ? QStringLiteral("alice") : QStringLiteral("bob");
  }
  DocumentDatabase& client(Account account) override { return *clientOf(account).database; }
  DocumentDatabase& unrestricted() override { return owner_; }
  void signOut(Account client) override { clientOf(client).tokens->signIn({}); }
  void signIn(Account client, Account as) override { clientOf(client).tokens->signIn(userId(as)); }

 private:
  struct Client {
    std::shared_ptr<SwitchableTokens> tokens;
    std::unique_ptr<CloudDocumentDatabase> database;
  };

  Client& clientOf(Account account) {
    Client& client = account == Account::A ? a_ : b_;
    if (!client.database) {
      client.tokens = std::make_shared<SwitchableTokens>(userId(account));
      client.database = std::make_unique<CloudDocumentDatabase>(emulator_.project(), client.tokens);
    }
    return client;
  }

  FirestoreEmulator& emulator_ = FirestoreEmulator::instance();
  CloudDocumentDatabase owner_{emulator_.project(), FirestoreEmulator::ownerTokens()};
  Client a_;
  Client b_;
};

}  // namespace
}  // namespace corvane::platform::cloud::testing

namespace corvane::platform::contract {

INSTANTIATE_DOCUMENT_DATABASE_CONTRACT(
    Cloud, ::testing::Values(StoreBackendParam{
               "emulator", [] { return std::make_unique<cloud::testing::CloudStoreBackend>(); }}));

}  // namespace corvane::platform::contract
