#pragma once
// What the document database tests need of a backend, so that one suite checks every backend
// against the same expectations (those of the cloud document database, which the embedded store
// stands in for).
//
// How another backend plugs in:
// - implement StoreBackend (below) for it; one object serves one test and starts from an empty
//   database (clear the emulator in its constructor, for instance);
// - link the `store_contract_tests` object library into a test program of its own and
//   instantiate the suite there, next to that backend:
//     INSTANTIATE_DOCUMENT_DATABASE_CONTRACT(
//         Cloud, ::testing::Values(StoreBackendParam{"cloud", [] { return ...; }}));
//   (DocumentDatabaseContract.h; EmbeddedStoreBackend.cpp does the same for the embedded store);
// - the program's main() creates a QCoreApplication (live listeners deliver through its events).

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "platform/DocumentDatabase.h"

namespace corvane::platform::contract {

// The two people of the tests, each with an account of the backend's authentication.
enum class Account { A, B };

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;

  // The account's user id, as documents store it under `userId`.
  virtual QString userId(Account account) const = 0;
  // A client of the database signed in as `account`, bound by the access rules as the
  // application is; each account has its own client, which lives as long as the backend.
  virtual DocumentDatabase& client(Account account) = 0;
  // A client past every access rule: for seeding documents and reading back what got stored.
  virtual DocumentDatabase& unrestricted() = 0;

  // Changes who is signed in on the client first given to `account`.
  virtual void signOut(Account client) = 0;
  virtual void signIn(Account client, Account as) = 0;
};

struct StoreBackendParam {
  const char* label;
  std::function<std::unique_ptr<StoreBackend>()> make;

  // Names the instantiation's tests after the backend.
  static std::string name(const ::testing::TestParamInfo<StoreBackendParam>& info) {
    return info.param.label;
  }
  friend void PrintTo(const StoreBackendParam& param, std::ostream* out) { *out << param.label; }
};

}  // namespace corvane::platform::contract
