#pragma once
// How a screen shows one stored value: its text form, or the screen's own fallback when the key
// is absent or null (a stored empty text stays empty).

#include <QString>
#include <QVariantMap>

namespace corvane::app {

class RecordText {
 public:
  RecordText() = delete;

  static bool has(const QVariantMap& record, const QString& key);
  static QString orFallback(const QVariantMap& record, const QString& key, const QString& fallback);
};

}  // namespace corvane::app
