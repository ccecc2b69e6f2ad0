/*
 * Lower-cases each record's searched texts once and answers queries with substring tests over
 * those prepared texts. The preparation runs either on the calling thread or on a pool with a
 * single thread that returns the prepared search through a future. Prepared texts are matched to
 * records by position. A search therefore only fits the same list, in the same order, that was
 * indexed.
 */
#include "desktop_ui/RecordSearch.h"

#include <QPromise>
#include <QThreadPool>
#include <algorithm>
#include <memory>

namespace corvane::app {

namespace {

// One thread of their own, so that a search waiting for its texts never waits behind other work
// of the shared pool.
QThreadPool& indexingThread() {
  // Made on the first call; a function-local static is initialised once even when threads race.
  // With one thread, preparations run one at a time in the order they were started.
  static QThreadPool* pool = [] {
    auto* one = new QThreadPool();
    one->setMaxThreadCount(1);
    return one;
  }();
  return *pool;
}

}  // namespace

void RecordSearch::index(const QList<QVariantMap>& records, const SearchedTexts& textsOf) {
  _lowered.clear();
  _lowered.reserve(records.size());
  for (const QVariantMap& record : records) {
    QStringList texts = textsOf(record);
    for (QString& text : texts) text = text.toLower();
    _lowered.append(std::move(texts));
  }
}

QFuture<RecordSearch> RecordSearch::indexed(QList<QVariantMap> records, SearchedTexts textsOf) {
  auto promise = std::make_shared<QPromise<RecordSearch>>();
  QFuture<RecordSearch> future = promise->future();
  // The future is marked started before the work is queued, so a caller waiting on it sees a task
  // in progress.
  promise->start();
  // The records and the function are moved into the task, which then works on its own list without
  // the GUI thread.
  indexingThread().start([promise, records = std::move(records), textsOf = std::move(textsOf)] {
    RecordSearch search;
    search.index(records, textsOf);
    promise->addResult(std::move(search));
    promise->finish();
  });
  return future;
}

QList<QVariantMap> RecordSearch::matching(const QList<QVariantMap>& records,
                                          const QString& text) const {
  // An empty query gives back the list as passed, without reading the prepared texts.
  if (text.isEmpty()) return records;
  const QString query = text.toLower();
  QList<QVariantMap> shown;
  // Only positions present in both lists are tested, so a records list longer than the prepared
  // one never reads past `_lowered`.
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
