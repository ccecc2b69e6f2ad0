#pragma once
// Base of everything shown modally over the window: a dimmed barrier covering the window (or
// the navigator filling it) that takes every click, with content placed by the subclass.
// While open, nothing under it can be used; Tab stays inside it; Escape and a click on the
// barrier dismiss it when it is dismissible. Closing answers once, then the route is deleted
// later with its content. GUI thread only.

#include <QColor>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QPromise>
#include <QVariant>
#include <QWidget>

namespace corvane::ui {

struct RouteOptions {
  bool barrierDismissible = true;
  QColor barrierColor;  // invalid: the theme's barrier colour
};

class ModalRoute : public QWidget {
  Q_OBJECT

 public:
  ~ModalRoute() override;

  // Finishes with the answer given to close(); an invalid QVariant when dismissed or destroyed.
  // Await it with co_await (QCoro).
  QFuture<QVariant> answer() const { return _answer; }
  // Closes with `answer`; later calls do nothing.
  void close(const QVariant& answer = {});
  bool isOpen() const { return !_closed; }
  bool isDismissible() const { return _options.barrierDismissible; }
  QWidget* content() const { return _content; }
  // The page that was current when the route opened (null outside a navigator).
  QWidget* ownerPage() const { return _ownerPage; }

  // The route holding `widget`, or null.
  static ModalRoute* of(const QWidget* widget);
  // The routes still open over `host`, oldest first.
  static QList<ModalRoute*> openOver(const QWidget* host);
  // The most recently opened route still open over `host`, or null.
  static ModalRoute* topmostOver(const QWidget* host);

 signals:
  void closed(const QVariant& answer);

 protected:
  // Opens over `context`'s navigator, or its window when it has none; takes `content`.
  ModalRoute(QWidget* context, QWidget* content, const RouteOptions& options);
  // Where the content goes inside the route's rectangle.
  virtual QRect contentGeometry() const = 0;
  void placeContent();
  // Covers the host, shows the content and moves the keyboard focus into it; the subclass's
  // open() calls it once the route is built.
  void showOverHost();

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void focusContent();

  RouteOptions _options;
  QPointer<QWidget> _content;
  QPointer<QWidget> _ownerPage;
  QPointer<QWidget> _previousFocus;
  QPromise<QVariant> _promise;
  QFuture<QVariant> _answer;
  bool _closed = false;
};

}  // namespace corvane::ui
