/*
 * Keeps one listen target's view of the service's documents and turns it into snapshots for its
 * listener. forQuery() or forDocument() builds the protobuf target once, and request() copies it
 * with a target id and the kept resume token. put() and drop() update documents_. reset() sets
 * what was held aside in beforeReset_ until markCurrent(). At each consistent point,
 * takeConsistentSnapshot() keeps the offered token and answers a snapshot only when it differs
 * from delivered_, which takeCachedSnapshot() may have filled first.
 */
#include "listen/ListenTarget.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <google/protobuf/util/json_util.h>

#include <algorithm>

#include "firestore/FirestoreQuery.h"
#include "firestore/FirestoreValue.h"
#include "platform/ValueOrder.h"

namespace corvane::platform::cloud::listen {

namespace {

namespace v1 = google::firestore::v1;

// True only for equal lengths and, position by position, the same id, existence and data, so a
// reordering alone counts as a difference.
bool sameDocuments(const QList<DocumentSnapshot>& a, const QList<DocumentSnapshot>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const DocumentSnapshot& x, const DocumentSnapshot& y) {
                      return x.id == y.id && x.exists == y.exists && x.data == y.data;
                    });
}

QString idOf(const std::string& documentName) {
  // The id is the name's last path segment: "projects/p/databases/d/documents/items/a1" gives
  // "a1".
  return QString::fromStdString(documentName).section(QLatin1Char('/'), -1);
}

// The service's JSON form of a message is the REST API's, which the value decoding reads.
QJsonObject jsonOf(const google::protobuf::Message& message) {
  std::string json;
  google::protobuf::util::MessageToJsonString(message, &json);
  return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

}  // namespace

ListenTarget ListenTarget::forQuery(const QString& documentsRoot, const Query& query) {
  ListenTarget target;
  target.query_ = query;
  v1::Target::QueryTarget* queryTarget = target.target_.mutable_query();
  queryTarget->set_parent(documentsRoot.toStdString());
  // The helper answers a wrapper object; only its "structuredQuery" member has the StructuredQuery
  // message's shape, and it is parsed from compact JSON into the target.
  const QJsonObject structured =
      firestore::structuredQuery(query).value(QLatin1String("structuredQuery")).toObject();
  const auto parsed = google::protobuf::util::JsonStringToMessage(
      QJsonDocument(structured).toJson(QJsonDocument::Compact).toStdString(),
      queryTarget->mutable_structured_query());
  // JSON that the message cannot take becomes invalid-argument, carrying the parser's status text.
  if (!parsed.ok()) {
    throw CloudError(codes::kInvalidArgument, QString::fromStdString(parsed.ToString()));
  }
  return target;
}

ListenTarget ListenTarget::forDocument(const QString& documentsRoot, const QString& collection,
                                       const QString& id) {
  ListenTarget target;
  target.documentCollection_ = collection;
  target.documentId_ = id;
  // A document target names its one document by full path: root, collection and id joined by "/".
  target.target_.mutable_documents()->add_documents(
      (documentsRoot + QLatin1Char('/') + collection + QLatin1Char('/') + id).toStdString());
  return target;
}

v1::Target ListenTarget::request(int targetId) const {
  v1::Target target = target_;
  target.set_target_id(targetId);
  // With no token kept, the service sends the whole target from nothing.
  if (!resumeToken_.empty()) target.set_resume_token(resumeToken_);
  return target;
}

bool ListenTarget::put(const v1::Document& document) {
  const QJsonObject fields = jsonOf(document).value(QLatin1String("fields")).toObject();
  const std::pair<qint64, qint32> updateTime{document.update_time().seconds(),
                                             document.update_time().nanos()};
  const auto held = [&](const std::map<std::string, Entry>& documents) {
    const auto entry = documents.find(document.name());
    return entry != documents.end() && entry->second.updateTime == updateTime;
  };
  // Changed only when neither map holds the name with this update time. After reset(), the service
  // resends an unchanged document with its old time; beforeReset_ still has it, so put() answers
  // false. The data is replaced either way.
  const bool changed = !held(documents_) && !held(beforeReset_);
  documents_[document.name()] = Entry{firestore::decodeFields(fields), updateTime};
  return changed;
}

// Erasing a name the target does not hold does nothing.
void ListenTarget::drop(const std::string& documentName) { documents_.erase(documentName); }

void ListenTarget::reset() {
  // merge() moves only names beforeReset_ lacks, so across two resets the first copy of a name
  // stays; clear() then drops whatever merge() left behind.
  beforeReset_.merge(documents_);
  documents_.clear();
  current_ = false;
}

void ListenTarget::markCurrent() {
  beforeReset_.clear();
  current_ = true;
}

void ListenTarget::forgetResumeToken() {
  pendingToken_.clear();
  resumeToken_.clear();
}

std::optional<QList<DocumentSnapshot>> ListenTarget::takeConsistentSnapshot(
    const std::string& resumeToken) {
  // A token offered meanwhile stays pending for a later consistent point.
  if (!current_) return std::nullopt;
  // The token given with this point wins over the one offered last; the pending one is cleared
  // either way, so it is never used twice.
  if (!resumeToken.empty()) {
    resumeToken_ = resumeToken;
  } else if (!pendingToken_.empty()) {
    resumeToken_ = pendingToken_;
  }
  pendingToken_.clear();
  QList<DocumentSnapshot> documents = snapshot();
  // The token is kept even when the snapshot equals the one delivered and nothing goes out.
  if (delivered_ && sameDocuments(*delivered_, documents)) return std::nullopt;
  delivered_ = documents;
  return documents;
}

std::optional<QList<DocumentSnapshot>> ListenTarget::takeCachedSnapshot(
    const QList<DocumentSnapshot>& kept) {
  // A cache only fills an empty slot; recording it as delivered makes the service's later snapshot
  // compare against it.
  if (delivered_) return std::nullopt;
  delivered_ = kept;
  return kept;
}

std::vector<std::map<std::string, ListenTarget::Entry>::const_iterator> ListenTarget::ordered()
    const {
  // The iterators point into documents_, so the vector must be used before documents_ changes, as
  // snapshot() does.
  std::vector<std::map<std::string, Entry>::const_iterator> entries;
  for (auto entry = documents_.cbegin(); entry != documents_.cend(); ++entry) {
    entries.push_back(entry);
  }
  // The names of one collection differ by their ids only, so the map's byte order is the
  // service's order by id; a descending order puts later ids first among equal values.
  if (query_ && query_->descendingKey) {
    const QString& key = *query_->descendingKey;
    std::stable_sort(entries.begin(), entries.end(), [&key](const auto& a, const auto& b) {
      const int order = ValueOrder::compare(a->second.data.value(key), b->second.data.value(key));
      // A greater value comes first. Equal values fall back to reversed name order, so ".../b"
      // precedes ".../a". With no descending key, the map's ascending name order stands.
      return order != 0 ? order > 0 : b->first < a->first;
    });
  }
  return entries;
}

QList<DocumentSnapshot> ListenTarget::snapshot() const {
  if (!query_) {
    // A document target always answers one snapshot: its id with exists false when nothing is
    // held, or else the first entry's data.
    if (documents_.empty()) return {DocumentSnapshot{documentId_, false, {}}};
    return {DocumentSnapshot{documentId_, true, documents_.cbegin()->second.data}};
  }
  QList<DocumentSnapshot> documents;
  for (const auto& entry : ordered()) {
    // Every document a query target holds exists, so none is reported missing.
    documents.append(DocumentSnapshot{idOf(entry->first), true, entry->second.data});
  }
  return documents;
}

}  // namespace corvane::platform::cloud::listen
