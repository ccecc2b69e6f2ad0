/*
 * Looks up a rendered image by key. On a miss it renders the image, stores a heap copy that the
 * cache owns, and returns the rendered value.
 */
#include "ImageCache.h"

namespace corvane::ui {

QImage ImageCache::image(const QString& key, const std::function<QImage()>& render) {
  if (const QImage* kept = _images.object(key)) return *kept;
  const QImage rendered = render();
  _images.insert(key, new QImage(rendered));
  return rendered;
}

}  // namespace corvane::ui
