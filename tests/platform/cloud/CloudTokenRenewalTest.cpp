// A request that the service refuses as unauthenticated (its token expired between its renewal
// and the request's arrival) goes out once more with a token renewed for it, and only once.
// The emulators take any token, so a scripted service plays the database here.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedService.h"
#include "Waiting.h"
#include "cloud/CloudDocumentDatabase.h"
#include "platform/AuthErrors.h"

namespace corvane::platform::cloud::testing {
namespace {

using contract::await;

const QByteArray kRefusal =
    R"({"error":{"code":401,"message":"Request had invalid authentication credentials.",)"
    R"("status":"UNAUTHENTICATED"}})";
const QByteArray kDocument =
    R"({"name":"projects/demo-corvane/databases/(default)/documents/payments/p1",)"
    R"("fields":{"montant":{"stringValue":"1500.00"}},)"
    R"("createTime":"2026-12-16T10:00:00Z","updateTime":"2026-12-16T10:00:00Z"})";

// Hands out `fresh` first and, when asked to renew, `renewed` (or fails when there is none).
class ScriptedTokens : public IdTokenSource {
 public:
  ScriptedTokens(QString fresh, std::optional<QString> renewed)
      : fresh_(std::move(fresh)), renewed_(std::move(renewed)) {}

  QFuture<QString> freshIdToken() override { return QtFuture::makeReadyFuture(fresh_); }
  QFuture<QString> renewedIdToken() override {
    const std::lock_guard lock(mutex_);
    ++renewals_;
    if (renewed_) return QtFuture::makeReadyFuture(*renewed_);
    return QtFuture::makeExceptionalFuture<QString>(auth_errors::sessionExpired());
  }
  quint64 sessionGeneration() const override { return 0; }
  QString signedInUserId() const override { return QStringLiteral("alice"); }
  int renewals() const {
    const std::lock_guard lock(mutex_);
    return renewals_;
  }

 private:
  QString fresh_;
  std::optional<QString> renewed_;
  mutable std::mutex mutex_;
  int renewals_ = 0;
};

// How get() ended: the document's amount, or the error's code and message.
std::string outcomeOf(QFuture<DocumentSnapshot> future) {
  try {
    return await(future).data.value("montant").toString().toStdString();
  } catch (const CloudError& error) {
    return (error.code() + ": " + error.message()).toStdString();
  }
}

TEST(CloudTokenRenewal, ARefusedTokenIsRenewedOnceForTheRequest) {
  ScriptedService service([](const ServiceRequest& request) {
    if (request.authorization == "Bearer renewed") return ServiceAnswer{200, kDocument};
    return ServiceAnswer{401, kRefusal};
  });
  const std::string refused = "unauthenticated: Request had invalid authentication credentials.";
  const struct {
    const char* name;
    QString fresh;
    std::optional<QString> renewed;
    std::string outcome;
    std::vector<std::string> authorizations;
    int renewals;
  } cases[] = {
      {"renewed and accepted",
       "stale",
       "renewed",
       "1500.00",
       {"Bearer stale", "Bearer renewed"},
       1},
      {"renewed and refused again",
       "stale",
       "stale-too",
       refused,
       {"Bearer stale", "Bearer stale-too"},
       1},
      {"renewal refused",
       "stale",
       std::nullopt,
       "unauthenticated: " + auth_errors::sessionExpired().message().toStdString(),
       {"Bearer stale"},
       1},
      {"nobody signed in", "", "renewed", refused, {""}, 0},
  };
  qsizetype seen = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CloudProject project;
    project.options.projectId = QStringLiteral("demo-corvane");
    project.endpoints.firestore = service.host();
    auto tokens = std::make_shared<ScriptedTokens>(c.fresh, c.renewed);
    CloudDocumentDatabase database(project, tokens);

    EXPECT_EQ(outcomeOf(database.get("payments", "p1")), c.outcome);
    std::vector<std::string> authorizations;
    for (const ServiceRequest& request : service.requests().mid(seen)) {
      authorizations.push_back(request.authorization.toStdString());
    }
    seen = service.requests().size();
    EXPECT_EQ(authorizations, c.authorizations);
    EXPECT_EQ(tokens->renewals(), c.renewals);
  }
}

}  // namespace
}  // namespace corvane::platform::cloud::testing
