#pragma once
// The user's default browser, as far as a sign-in sees it: while one exists, every http and https
// address that the program opens through QDesktopServices comes here, and is followed as a
// browser would, redirects included, until a page answers.

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

namespace corvane::platform::local::testing {

class BrowserStandIn : public QObject {
  Q_OBJECT

 public:
  struct Page {
    QUrl url;        // where the browser ended up
    int status = 0;  // 0 when nothing answered there
    QString text;    // the page's text, without its markup
  };

  BrowserStandIn();
  ~BrowserStandIn() override;

  // The addresses the program asked the browser to open, in order.
  const QList<QUrl>& opened() const { return opened_; }
  // The last page of each visit that has ended, in the order they ended.
  const QList<Page>& pages() const { return pages_; }
  // Runs the event loop until `count` visits have ended.
  bool waitForPages(int count) const;

  // Goes to `url` as a user typing it in the address bar would.
  void visit(const QUrl& url);

 public slots:
  void open(const QUrl& url);  // QDesktopServices' handler

 private:
  QNetworkAccessManager network_;
  QList<QUrl> opened_;
  QList<Page> pages_;
};

}  // namespace corvane::platform::local::testing
