#include "ui/NetworkImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QThreadStorage>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <deque>

#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/ProgressCircle.h"

namespace corvane::ui {

namespace {

// One manager per thread serves every picture: it keeps the connections to a host open.
// QThreadStorage rather than thread_local: MinGW's run-time frees a thread_local's storage
// before it runs the destructor.
QNetworkAccessManager& network() {
  static QThreadStorage<QNetworkAccessManager*> perThread;
  if (!perThread.hasLocalData()) perThread.setLocalData(new QNetworkAccessManager);
  return *perThread.localData();
}

bool isFetchable(const QUrl& url) {
  static const QStringList schemes{QStringLiteral("file"), QStringLiteral("https"),
                                   QStringLiteral("http")};
  return url.isValid() && schemes.contains(url.scheme());
}

// Pictures are fetched and decoded a few at a time, the decoding on worker threads: the event
// loop keeps turning while a month of photos comes in, and only those few downloads are held in
// memory at once, whether they come from a file or over the network.
constexpr int kParallelPictures = 4;

struct PictureTurns {
  int taken = 0;
  std::deque<QPointer<NetworkImage>> waiting;
};

PictureTurns& pictureTurns() {
  static PictureTurns turns;
  return turns;
}

// The whole picture scaled to cover `target`, read without ever holding it at full size.
QImage decodeCovering(QByteArray bytes, const QSize& target) {
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid() && target.isValid() && !target.isEmpty() &&
      (full.width() > target.width() || full.height() > target.height())) {
    reader.setScaledSize(full.scaled(target, Qt::KeepAspectRatioByExpanding));
  }
  return reader.read();
}

}  // namespace

NetworkImage::NetworkImage(const QString& url, const QColor& failureColor, QWidget* parent)
    : QWidget(parent),
      _address(url),
      _progress(new ProgressCircle(this)),
      _broken(new IconLabel(Icon{MaterialIcons::brokenImage, 48, failureColor}, this)) {
  _broken->setAccessibleName(QStringLiteral("Image indisponible"));
  _broken->hide();
  if (!isFetchable(_address)) {
    setStatus(Status::Failed);
    return;
  }
  pictureTurns().waiting.emplace_back(this);
  startWaitingPictures();
}

NetworkImage::~NetworkImage() {
  if (_holdsTurn) giveBackTurn();
  if (!_reply) return;
  _reply->disconnect(this);
  _reply->abort();
  _reply->deleteLater();
}

void NetworkImage::giveBackTurn() {
  --pictureTurns().taken;
  // The next waiting picture starts on the next turn of the event loop, so that no fetch ever
  // starts from inside a destructor.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { startWaitingPictures(); }, Qt::QueuedConnection);
}

void NetworkImage::startWaitingPictures() {
  PictureTurns& turns = pictureTurns();
  while (turns.taken < kParallelPictures && !turns.waiting.empty()) {
    const QPointer<NetworkImage> next = turns.waiting.front();
    turns.waiting.pop_front();
    if (next) next->fetch();
  }
}

void NetworkImage::fetch() {
  ++pictureTurns().taken;
  _holdsTurn = true;
  _reply = network().get(QNetworkRequest(_address));
  connect(_reply, &QNetworkReply::downloadProgress, this, &NetworkImage::onReceived);
  connect(_reply, &QNetworkReply::finished, this, &NetworkImage::onFinished);
}

void NetworkImage::onReceived(qint64 received, qint64 total) {
  if (total > 0) _progress->setFraction(qreal(received) / qreal(total));
}

void NetworkImage::onFinished() {
  if (_reply->error() != QNetworkReply::NoError) {
    _reply->deleteLater();
    _holdsTurn = false;
    giveBackTurn();
    setStatus(Status::Failed);
    return;
  }
  decode();
}

void NetworkImage::decode() {
  const QByteArray bytes = _reply->readAll();
  _reply->deleteLater();
  // The turn goes with the decoding, which gives it back even if this picture is gone by then.
  _holdsTurn = false;
  const QPointer<NetworkImage> target(this);
  QtConcurrent::run(&decodeCovering, bytes, decodeSize())
      .then(QCoreApplication::instance(), [target](const QImage& image) {
        giveBackTurn();
        if (target) target->showDecoded(image);
      });
}

void NetworkImage::showDecoded(const QImage& image) {
  _image = image;
  setStatus(_image.isNull() ? Status::Failed : Status::Loaded);
}

QSize NetworkImage::decodeSize() const {
  // Not laid out yet: a tile's usual size, so that a photo is still read small.
  const QSize shown = size().isEmpty() ? QSize(200, 235) : size();
  return shown * devicePixelRatioF();
}

void NetworkImage::setStatus(Status status) {
  _status = status;
  _progress->setVisible(status == Status::Loading);
  _broken->setVisible(status == Status::Failed);
  update();
  emit statusChanged(status);
}

void NetworkImage::paintEvent(QPaintEvent*) {
  if (_image.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF covering = QSizeF(_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
  const QRectF target((width() - covering.width()) / 2, (height() - covering.height()) / 2,
                      covering.width(), covering.height());
  painter.drawImage(target, _image);
}

void NetworkImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const auto centre = [this](QWidget* child) {
    const QSize hint = child->sizeHint();
    child->setGeometry(
        QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
  };
  centre(_progress);
  centre(_broken);
}

}  // namespace corvane::ui
