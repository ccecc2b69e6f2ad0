#pragma once
// A picture fetched from an address (file:// or http(s)://) and drawn to cover the widget.
// While it arrives a progress circle turns, showing the fraction received once the size is
// known; when it cannot be fetched or read, a broken-picture icon takes its place. The picture
// is decoded at the widget's size on a worker thread, so a full-size photo costs a tile's worth
// of memory and does not stop the screen. GUI thread only.

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QNetworkReply;

namespace corvane::ui {

class IconLabel;
class ProgressCircle;

class NetworkImage : public QWidget {
  Q_OBJECT

 public:
  enum class Status { Loading, Loaded, Failed };

  // `failureColor`: the broken-picture icon's colour.
  NetworkImage(const QString& url, const QColor& failureColor, QWidget* parent = nullptr);
  ~NetworkImage() override;

  Status status() const { return _status; }
  // The decoded picture (null until loaded).
  const QImage& image() const { return _image; }
  ProgressCircle* progress() const { return _progress; }

 signals:
  void statusChanged(Status status);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Starts the pictures that wait for a turn while turns are free.
  static void startWaitingPictures();
  static void giveBackTurn();
  void fetch();
  void onReceived(qint64 received, qint64 total);
  void onFinished();
  void decode();
  void showDecoded(const QImage& image);
  void setStatus(Status status);
  QSize decodeSize() const;

  QUrl _address;
  // Whether this picture's fetch holds one of the few turns.
  bool _holdsTurn = false;
  QPointer<QNetworkReply> _reply;
  QImage _image;
  Status _status = Status::Loading;
  ProgressCircle* _progress = nullptr;
  IconLabel* _broken = nullptr;
};

}  // namespace corvane::ui
