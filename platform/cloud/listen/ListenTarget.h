#pragma once
// One live query or live document on the listen stream: what the service is asked to watch,
// the documents it holds as the service told them so far, the resume token of its last
// consistent state, and what its listener last received. Not thread-safe: it belongs to the
// listen session's thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "google/firestore/v1/firestore.pb.h"
#include "platform/DocumentDatabase.h"

namespace corvane::platform::cloud::listen {

class ListenTarget {
 public:
  // `documentsRoot` is the database's documents path ("projects/…/databases/(default)/documents").
  // Throws CloudError "invalid-argument" for a value the query cannot carry.
  static ListenTarget forQuery(const QString& documentsRoot, const Query& query);
  static ListenTarget forDocument(const QString& documentsRoot, const QString& collection,
                                  const QString& id);

  // The target to add to a stream under `targetId`: from its resume token when it has one, so
  // that the service sends only what changed since.
  google::firestore::v1::Target request(int targetId) const;

  // Answers whether the document is new to the target or changed since the target held it, a
  // reset of the service's notwithstanding: the reads that the service bills.
  bool put(const google::firestore::v1::Document& document);
  void drop(const std::string& documentName);
  // The service starts the target over (RESET), or the client does (a count that disagrees
  // with the service's, a target that must be listened to again from nothing).
  void reset();
  void forgetResumeToken();
  void markCurrent();
  // A new stream: the target is current again only once the service says so.
  void markStale() { current_ = false; }
  bool isCurrent() const { return current_; }
  int documentCount() const { return int(documents_.size()); }

  // The token that the service gave with a change of this target; kept for a resume only once
  // the stream is consistent (see takeConsistentSnapshot()).
  void offerResumeToken(const std::string& token) { pendingToken_ = token; }

  // At a point where the service says every target is consistent: keeps `resumeToken` (or the
  // one offered last) and answers the snapshot to deliver when it is the first or differs from
  // the one delivered last; nothing while the target is not current.
  std::optional<QList<DocumentSnapshot>> takeConsistentSnapshot(const std::string& resumeToken);
  // What a cache kept for the target, to deliver while the service has sent nothing yet; the
  // service's snapshot follows only if it differs.
  std::optional<QList<DocumentSnapshot>> takeCachedSnapshot(const QList<DocumentSnapshot>& kept);
  bool hasDelivered() const { return delivered_.has_value(); }

  // A query target's query; none for a document target.
  const std::optional<Query>& query() const { return query_; }
  const QString& documentCollection() const { return documentCollection_; }
  const QString& documentId() const { return documentId_; }

 private:
  struct Entry {
    QVariantMap data;
    std::pair<qint64, qint32> updateTime;
  };

  ListenTarget() = default;
  QList<DocumentSnapshot> snapshot() const;
  std::vector<std::map<std::string, Entry>::const_iterator> ordered() const;

  google::firestore::v1::Target target_;
  std::optional<Query> query_;  // a query target; otherwise a document target
  QString documentCollection_;  // a document target's collection and id
  QString documentId_;
  std::map<std::string, Entry> documents_;  // by full name
  // What the target held before the service reset it, until it is current again: the service
  // sends every document again, changed or not.
  std::map<std::string, Entry> beforeReset_;
  std::string pendingToken_;
  std::string resumeToken_;
  std::optional<QList<DocumentSnapshot>> delivered_;
  bool current_ = false;
};

}  // namespace corvane::platform::cloud::listen
