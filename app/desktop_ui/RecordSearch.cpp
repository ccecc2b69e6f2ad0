#include "desktop_ui/RecordSearch.h"

#include <algorithm>

namespace corvane::app {

void RecordSearch::index(const QList<QVariantMap>& records, const SearchedTexts& textsOf) {
  _lowered.clear();
  _lowered.reserve(records.size());
  for (const QVariantMap& record : records) {
    QStringList texts = textsOf(record);
    for (QString& text : texts) text = text.toLower();
    _lowered.append(std::move(texts));
  }
}

QList<QVariantMap> RecordSearch::matching(const QList<QVariantMap>& records,
                                          const QString& text) const {
  if (text.isEmpty()) return records;
  const QString query = text.toLower();
  QList<QVariantMap> shown;
  const qsizetype indexed = std::min(records.size(), _lowered.size());
  for (qsizetype i = 0; i < indexed; ++i) {
    const QStringList& texts = _lowered.at(i);
    const bool found = std::any_of(texts.begin(), texts.end(), [&](const QString& searched) {
      return searched.contains(query);
    });
    if (found) shown.append(records.at(i));
  }
  return shown;
}

}  // namespace corvane::app
