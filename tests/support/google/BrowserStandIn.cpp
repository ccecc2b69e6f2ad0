/*
 * Stands in for the default browser. While an instance lives, QDesktopServices hands it every http
 * and https address. It records each address and fetches it through its own network manager,
 * following redirects. Each finished fetch adds one page holding the final address, the status and
 * the plain text, and waitForPages polls for these pages.
 */
#include "BrowserStandIn.h"

#include <QDesktopServices>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTest>

namespace corvane::platform::local::testing {

namespace {

// What a reader sees of the page: its body's text.
QString withoutMarkup(const QByteArray& html) {
  // The head goes first, so that a page title does not show up in the text. The tag pattern then
  // strips every remaining element, e.g. "<p>Hi <b>you</b></p>" gives "Hi you".
  static const QRegularExpression kHead(QStringLiteral("<head>.*</head>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression kTag(QStringLiteral("<[^>]*>"));
  QString text = QString::fromUtf8(html);
  text.remove(kHead);
  text.remove(kTag);
  return text.simplified();
}

}  // namespace

BrowserStandIn::BrowserStandIn() {
  for (const char* scheme : {"http", "https"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

BrowserStandIn::~BrowserStandIn() {
  for (const char* scheme : {"http", "https"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

bool BrowserStandIn::waitForPages(int count) const {
  // Runs the event loop for up to 30 s and answers false if fewer pages have arrived by then.
  return QTest::qWaitFor([&] { return pages_.size() >= count; }, 30000);
}

void BrowserStandIn::open(const QUrl& url) {
  opened_ << url;
  visit(url);
}

void BrowserStandIn::visit(const QUrl& url) {
  QNetworkRequest request(url);
  // Redirects are followed unless one goes from https to http, so the page recorded is where the
  // chain stops.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = network_.get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    // deleteLater rather than delete, because the reply is still read on the next line.
    reply->deleteLater();
    pages_ << Page{reply->url(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                   withoutMarkup(reply->readAll())};
  });
}

}  // namespace corvane::platform::local::testing
