#pragma once
// A small identity provider on 127.0.0.1 for the tests: its authorisation page, its key set and
// a landing page on its own origin.

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include <functional>
#include <memory>

#include "TestSigningKey.h"

namespace corvane::platform::local::testing {

class TestIdentityProvider : public QObject {
  Q_OBJECT

 public:
  enum class Redirect { ByScript, ByHttpStatus, Never };
  // What spoils the ID token of a signed-in account, as a forger, a token meant for another
  // application, a stale answer or a replayed one would.
  enum class TokenFlaw { None, SignedWithAnotherKey, ForAnotherAudience, Expired, WrongNonce };
  struct Account {
    QString subject;
    QString email;
    QString name;
  };
  using FragmentMaker = std::function<QString(const QUrlQuery& authorizationQuery)>;

  static constexpr const char* kPageTitle = "Fournisseur de test";
  static constexpr const char* kLandingTitle = "Autre origine";

  TestIdentityProvider();

  QString origin() const;  // http://127.0.0.1:<free port>
  QString keysUrl() const;

  void publishKeys(const QJsonArray& keys);
  void publishRawKeys(const QByteArray& body);  // whatever the test wants served as the set
  int keysFetches() const { return keysFetches_; }

  void setRedirect(Redirect redirect) { redirect_ = redirect; }
  void setFragmentMaker(FragmentMaker maker) { fragmentMaker_ = std::move(maker); }
  // Sends the browser here instead of to the request's redirect_uri.
  void setRedirectTarget(const QString& target) { redirectTarget_ = target; }
  const QList<QUrlQuery>& authorizationRequests() const { return authorizationRequests_; }

  // From now on answers every authorisation request as `account` signed in: an access token and
  // an ID token from this provider, signed with `key` (which must outlive the provider), valid for
  // an hour for the request's client id and nonce, unless `flaw` spoils it.
  void signInAs(const TestSigningKey& key, const Account& account,
                TokenFlaw flaw = TokenFlaw::None);

 private:
  void serve(QTcpSocket* socket);
  QByteArray respond(const QByteArray& target);
  QByteArray authorizationPage(const QUrlQuery& query);
  QString idTokenFor(const QUrlQuery& query, const TestSigningKey& key, const Account& account,
                     TokenFlaw flaw);

  QTcpServer server_;
  QByteArray keysBody_ = R"({"keys":[]})";
  int keysFetches_ = 0;
  Redirect redirect_ = Redirect::ByScript;
  FragmentMaker fragmentMaker_;
  QString redirectTarget_;
  QList<QUrlQuery> authorizationRequests_;
  std::unique_ptr<TestSigningKey> forgerKey_;  // made when first needed: making a key is slow
};

}  // namespace corvane::platform::local::testing
