#pragma once
// The fixture of the suite that every document database backend passes: each test gets a fresh
// backend from the instantiation's parameter (see StoreBackend.h).

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "StoreBackend.h"
#include "Waiting.h"

namespace corvane::platform::contract {

class DocumentDatabaseContract : public ::testing::TestWithParam<StoreBackendParam> {
 protected:
  void SetUp() override { backend_ = GetParam().make(); }
  void TearDown() override { backend_.reset(); }

  DocumentDatabase& admin() { return backend_->unrestricted(); }
  DocumentDatabase& client(Account account = Account::A) { return backend_->client(account); }
  QString userId(Account account = Account::A) const { return backend_->userId(account); }
  StoreBackend& backend() { return *backend_; }

  // What is stored, read past the access rules.
  DocumentSnapshot stored(const QString& collection, const QString& id);
  // The stored data of a document that must exist.
  QVariantMap read(const QString& collection, const QString& id);
  QStringList idsOf(const Query& query) { return idsOf(admin(), query); }
  static QStringList idsOf(DocumentDatabase& database, const Query& query);
  static QStringList idsOf(const QuerySnapshot& snapshot);
  // The code of the error a write fails with, or "none".
  static QString writeCode(QFuture<void> write);

 private:
  std::unique_ptr<StoreBackend> backend_;
};

// The suite's groups, one per file; a backend instantiates them all with
// INSTANTIATE_DOCUMENT_DATABASE_CONTRACT.
class Documents : public DocumentDatabaseContract {};
class Queries : public DocumentDatabaseContract {};
// A signed in on a database that also holds B's documents.
class Access : public DocumentDatabaseContract {
 protected:
  void SetUp() override;
  QString a_;
  QString b_;
};
// A listens to their payments.
class LiveUpdates : public DocumentDatabaseContract {
 protected:
  void SetUp() override;
  ListenerRegistration listenToOwnPayments(QObject* context);
  QString a_;
  Query payments_;
  QObject context_;
  QList<QuerySnapshot> snapshots_;
  QStringList errors_;
};

class CloudLimits : public DocumentDatabaseContract {};
class CloudAgreement : public DocumentDatabaseContract {};

}  // namespace corvane::platform::contract

// Runs the whole suite against the backends given as StoreBackendParam values.
#define INSTANTIATE_DOCUMENT_DATABASE_GROUP(prefix, group, ...) \
  INSTANTIATE_TEST_SUITE_P(prefix, group, __VA_ARGS__,          \
                           ::corvane::platform::contract::StoreBackendParam::name)
#define INSTANTIATE_DOCUMENT_DATABASE_CONTRACT(prefix, ...)              \
  INSTANTIATE_DOCUMENT_DATABASE_GROUP(prefix, Documents, __VA_ARGS__);   \
  INSTANTIATE_DOCUMENT_DATABASE_GROUP(prefix, Queries, __VA_ARGS__);     \
  INSTANTIATE_DOCUMENT_DATABASE_GROUP(prefix, Access, __VA_ARGS__);      \
  INSTANTIATE_DOCUMENT_DATABASE_GROUP(prefix, LiveUpdates, __VA_ARGS__); \
  INSTANTIATE_DOCUMENT_DATABASE_GROUP(prefix, CloudLimits, __VA_ARGS__); \
  INSTANTIATE_DOCUMENT_DATABASE_GROUP(prefix, CloudAgreement, __VA_ARGS__)
