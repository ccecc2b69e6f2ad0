#pragma once
// A small identity provider on 127.0.0.1 for the tests: its consent page, which sends the browser
// back to the redirect address with a code (or what the test makes it send), its token endpoint,
// which gives that code's tokens only for the verifier whose S256 challenge the page was sent,
// and its key set.

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

#include "TestSigningKey.h"

namespace corvane::platform::local::testing {

class TestIdentityProvider : public QObject {
  Q_OBJECT

 public:
  // Whether the consent page sends the browser back by itself or waits for a user who never acts.
  enum class Consent { Given, Pending };
  // What spoils the ID token of a signed-in account, as a forger, a token meant for another
  // application, a stale answer or a replayed one would.
  enum class TokenFlaw { None, SignedWithAnotherKey, ForAnotherAudience, Expired, WrongNonce };
  struct Account {
    QString subject;
    QString email;
    QString name;
  };
  // Where the consent page sends the browser back, made from its own request and the code it
  // issued.
  using RedirectMaker = std::function<QString(const QUrlQuery& authorization, const QString& code)>;

  static constexpr const char* kPageTitle = "Fournisseur de test";

  TestIdentityProvider();

  QString origin() const;  // http://127.0.0.1:<free port>
  QString keysUrl() const;
  QString tokenUrl() const;

  void publishKeys(const QJsonArray& keys);
  void publishRawKeys(const QByteArray& body);  // whatever the test wants served as the set
  int keysFetches() const { return keysFetches_; }

  void setConsent(Consent consent) { consent_ = consent; }
  // Replaces the redirect address with "code=…&state=…" that the consent page sends back.
  void setRedirect(RedirectMaker maker) { redirect_ = std::move(maker); }
  // The request's redirect address followed by `query`.
  static QString redirectWith(const QUrlQuery& authorization, const QString& query);
  // From now on the token endpoint answers every request with this status and body.
  void refuseTokens(const QByteArray& status, const QByteArray& body);
  const QList<QUrlQuery>& authorizationRequests() const { return authorizationRequests_; }
  const QList<QUrlQuery>& tokenRequests() const { return tokenRequests_; }

  // From now on signs in every authorisation as `account`: the tokens of its code are an access
  // token and an ID token from this provider, signed with `key` (which must outlive the
  // provider), valid for an hour for the request's client id and nonce, unless `flaw` spoils it.
  void signInAs(const TestSigningKey& key, const Account& account,
                TokenFlaw flaw = TokenFlaw::None);

 private:
  struct Issued {
    QUrlQuery authorization;
    bool used = false;
  };

  void serve(QTcpSocket* socket);
  QByteArray respond(const QByteArray& method, const QUrl& target, const QByteArray& body);
  QByteArray consentPage(const QUrlQuery& query);
  QByteArray tokens(const QUrlQuery& form);
  QString idTokenFor(const QUrlQuery& authorization) const;

  QTcpServer server_;
  QByteArray keysBody_ = R"({"keys":[]})";
  int keysFetches_ = 0;
  Consent consent_ = Consent::Given;
  RedirectMaker redirect_;
  std::optional<std::pair<QByteArray, QByteArray>> tokenRefusal_;
  QList<QUrlQuery> authorizationRequests_;
  QList<QUrlQuery> tokenRequests_;
  QMap<QString, Issued> codes_;
  const TestSigningKey* key_ = nullptr;
  Account account_;
  TokenFlaw flaw_ = TokenFlaw::None;
  std::unique_ptr<TestSigningKey> forgerKey_;  // made when first needed: making a key is slow
};

// A query item as the provider reads it, fully decoded.
QString decoded(const QUrlQuery& query, const char* key);
// The PKCE challenge (S256) that a verifier answers.
QString s256(const QString& verifier);

}  // namespace corvane::platform::local::testing
