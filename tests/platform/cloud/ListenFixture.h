#pragma once
// What the listen stream's tests share: alice's payments followed live, with every snapshot and
// error that came kept in order.

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include "cloud/CloudDocumentDatabase.h"

namespace corvane::platform::cloud::testing {

inline QVariantMap payment(int month) {
  return {{"userId", "alice"}, {"month", month}, {"amount", 1500.0}};
}

class ListenFixture : public ::testing::Test {
 protected:
  ListenerRegistration listenToPayments(CloudDocumentDatabase& database) {
    return database.listenQuery(
        Query{"payments", {}, {}}.where("userId", "alice"), &context_,
        [this](const QuerySnapshot& snapshot) { snapshots_.append(snapshot); },
        [this](const CloudError& error) { errors_.append(error.code()); });
  }

  QObject context_;
  QList<QuerySnapshot> snapshots_;
  QStringList errors_;
};

}  // namespace corvane::platform::cloud::testing
