#pragma once
// Images rendered once and shared by key, the least recently used dropped past `capacity`: the
// shadows, panels and glows that many equal widgets would otherwise render each. GUI thread only.

#include <QCache>
#include <QImage>
#include <QString>

#include <functional>

namespace corvane::ui {

class ImageCache {
 public:
  explicit ImageCache(int capacity) : _images(capacity) {}

  // The image kept under `key`, made by `render` the first time (and again once dropped).
  QImage image(const QString& key, const std::function<QImage()>& render);
  int size() const { return static_cast<int>(_images.count()); }

 private:
  QCache<QString, QImage> _images;
};

}  // namespace corvane::ui
