#include "cloud/CloudDocumentDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>

#include <atomic>

#include "firestore/FirestoreQuery.h"
#include "firestore/FirestoreValue.h"
#include "firestore/FirestoreWrite.h"
#include "firestore/LivePoll.h"
#include "rest/RestClient.h"
#include "rest/ServiceError.h"

namespace corvane::platform::cloud {

using firestore::LivePoll;

namespace {

constexpr int kGeneratedIdLength = 20;
constexpr int kNotFound = 404;
const QByteArray kMissingDocument = "missing";

QString generatedId() {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString id;
  for (int i = 0; i < kGeneratedIdLength; ++i) {
    id += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
  }
  return id;
}

// A name that could step out of its place in the document's path is refused before any request.
const QString& checkedSegment(const QString& segment) {
  if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..") ||
      segment.contains(QLatin1Char('/'))) {
    throw CloudError(codes::kInvalidArgument,
                     QStringLiteral("Invalid collection or document name: \"%1\"").arg(segment));
  }
  return segment;
}

QByteArray compact(const QJsonValue& value) {
  return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                         : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

RestRequest jsonRequest(const QByteArray& method, const QUrl& url, const QJsonObject& body) {
  return RestRequest{method, url, QJsonDocument(body).toJson(QJsonDocument::Compact),
                     "application/json"};
}

DocumentSnapshot snapshotOf(const QJsonObject& document) {
  const QString name = document.value(QLatin1String("name")).toString();
  return DocumentSnapshot{
      name.section(QLatin1Char('/'), -1), true,
      firestore::decodeFields(document.value(QLatin1String("fields")).toObject())};
}

// A document as its snapshot shows it: name and fields, without the times of its writes, so
// that rewriting the same content changes nothing that a listener sees.
QJsonObject contentOf(const QJsonObject& document) {
  return QJsonObject{{QLatin1String("name"), document.value(QLatin1String("name"))},
                     {QLatin1String("fields"), document.value(QLatin1String("fields"))}};
}

QByteArray queryState(const RestReply& reply) {
  if (!reply.ok()) throw serviceError(reply);
  QJsonArray documents;
  for (const QJsonValue& entry : QJsonDocument::fromJson(reply.body).array()) {
    const QJsonValue document = entry.toObject().value(QLatin1String("document"));
    if (document.isObject()) documents.append(contentOf(document.toObject()));
  }
  return compact(documents);
}

QuerySnapshot querySnapshotOf(const QByteArray& state) {
  QuerySnapshot snapshot;
  for (const QJsonValue& document : QJsonDocument::fromJson(state).array()) {
    snapshot.documents.append(snapshotOf(document.toObject()));
  }
  return snapshot;
}

QByteArray documentState(const RestReply& reply) {
  if (reply.status == kNotFound && serviceError(reply).code() == QLatin1String(codes::kNotFound)) {
    return kMissingDocument;
  }
  if (!reply.ok()) throw serviceError(reply);
  return compact(contentOf(reply.object()));
}

DocumentSnapshot documentSnapshotOf(const QString& id, const QByteArray& state) {
  if (state == kMissingDocument) return DocumentSnapshot{id, false, {}};
  return snapshotOf(QJsonDocument::fromJson(state).object());
}

template <typename T>
QFuture<T> failed(const std::exception_ptr& error) {
  return QtFuture::makeExceptionalFuture<T>(error);
}

}  // namespace

CloudDocumentDatabase::CloudDocumentDatabase(const CloudProject& project,
                                             std::shared_ptr<IdTokenSource> tokens,
                                             std::chrono::milliseconds pollPause)
    : databaseName_(
          QStringLiteral("projects/%1/databases/(default)").arg(project.options.projectId)),
      root_(project.endpoints.firestore),
      pollPause_(pollPause),
      rest_(std::make_unique<RestClient>(std::move(tokens))) {}

CloudDocumentDatabase::~CloudDocumentDatabase() = default;

QString CloudDocumentDatabase::documentName(const QString& collection, const QString& id) const {
  return databaseName_ + QStringLiteral("/documents/") + checkedSegment(collection) +
         QLatin1Char('/') + checkedSegment(id);
}

QUrl CloudDocumentDatabase::documentsUrl(const QString& suffix) const {
  return QUrl(root_ + QStringLiteral("/v1/") + databaseName_ + QStringLiteral("/documents") +
              suffix);
}

QFuture<void> CloudDocumentDatabase::commit(const QJsonObject& write) {
  const QJsonObject body{{QLatin1String("writes"), QJsonArray{write}}};
  return rest_->send(jsonRequest("POST", documentsUrl(QStringLiteral(":commit")), body))
      .then(QtFuture::Launch::Sync, [worker = rest_->context()](const RestReply& reply) {
        if (!reply.ok()) throw serviceError(reply);
        // Runs on the client's thread before the caller hears of the write, so the listeners'
        // asks go out before any later request of the caller.
        for (LivePoll* poll : worker->findChildren<LivePoll*>()) poll->pollNow();
      });
}

QFuture<QString> CloudDocumentDatabase::add(const QString& collection, const QVariantMap& data) {
  const QString id = generatedId();
  return set(collection, id, data, SetMode::Replace).then(QtFuture::Launch::Sync, [id] {
    return id;
  });
}

QFuture<void> CloudDocumentDatabase::set(const QString& collection, const QString& id,
                                         const QVariantMap& data, SetMode mode) {
  try {
    return commit(firestore::documentWrite(
        documentName(collection, id), data,
        mode == SetMode::Merge ? firestore::WriteKind::Merge : firestore::WriteKind::Replace));
  } catch (const CloudError&) {
    return failed<void>(std::current_exception());
  }
}

QFuture<void> CloudDocumentDatabase::update(const QString& collection, const QString& id,
                                            const QVariantMap& data) {
  try {
    return commit(
        firestore::documentWrite(documentName(collection, id), data, firestore::WriteKind::Update));
  } catch (const CloudError&) {
    return failed<void>(std::current_exception());
  }
}

QFuture<void> CloudDocumentDatabase::remove(const QString& collection, const QString& id) {
  try {
    return commit(firestore::deleteWrite(documentName(collection, id)));
  } catch (const CloudError&) {
    return failed<void>(std::current_exception());
  }
}

QFuture<QByteArray> CloudDocumentDatabase::fetchDocumentState(const QString& collection,
                                                              const QString& id) {
  const QString path = QStringLiteral("/") +
                       QString::fromLatin1(QUrl::toPercentEncoding(checkedSegment(collection))) +
                       QLatin1Char('/') +
                       QString::fromLatin1(QUrl::toPercentEncoding(checkedSegment(id)));
  return rest_->send(RestRequest("GET", documentsUrl(path)))
      .then(QtFuture::Launch::Sync, documentState);
}

QFuture<QByteArray> CloudDocumentDatabase::fetchQueryState(const Query& query) {
  checkedSegment(query.collection);
  return rest_
      ->send(jsonRequest("POST", documentsUrl(QStringLiteral(":runQuery")),
                         firestore::structuredQuery(query)))
      .then(QtFuture::Launch::Sync, queryState);
}

QFuture<DocumentSnapshot> CloudDocumentDatabase::get(const QString& collection, const QString& id) {
  try {
    return fetchDocumentState(collection, id)
        .then(QtFuture::Launch::Sync,
              [id](const QByteArray& state) { return documentSnapshotOf(id, state); });
  } catch (const CloudError&) {
    return failed<DocumentSnapshot>(std::current_exception());
  }
}

QFuture<QuerySnapshot> CloudDocumentDatabase::runQuery(const Query& query) {
  try {
    return fetchQueryState(query).then(QtFuture::Launch::Sync, querySnapshotOf);
  } catch (const CloudError&) {
    return failed<QuerySnapshot>(std::current_exception());
  }
}

ListenerRegistration CloudDocumentDatabase::listenQuery(const Query& query, QObject* context,
                                                        QuerySnapshotHandler onSnapshot,
                                                        ListenErrorHandler onError) {
  return startPoll(
      context, [this, query] { return fetchQueryState(query); },
      [onSnapshot = std::move(onSnapshot)](const QByteArray& state) {
        onSnapshot(querySnapshotOf(state));
      },
      std::move(onError));
}

ListenerRegistration CloudDocumentDatabase::listenDocument(const QString& collection,
                                                           const QString& id, QObject* context,
                                                           DocumentSnapshotHandler onSnapshot,
                                                           ListenErrorHandler onError) {
  return startPoll(
      context, [this, collection, id] { return fetchDocumentState(collection, id); },
      [id, onSnapshot = std::move(onSnapshot)](const QByteArray& state) {
        onSnapshot(documentSnapshotOf(id, state));
      },
      std::move(onError));
}

ListenerRegistration CloudDocumentDatabase::startPoll(
    QObject* context, std::function<QFuture<QByteArray>()> fetch,
    std::function<void(const QByteArray&)> onChange, ListenErrorHandler onError) {
  // A fetch that cannot even be asked (a bad name) fails the poll's first answer.
  auto guardedFetch = [fetch = std::move(fetch)] {
    try {
      return fetch();
    } catch (const CloudError&) {
      return failed<QByteArray>(std::current_exception());
    }
  };
  auto* poll = new LivePoll(std::move(guardedFetch), pollPause_);
  auto active = std::make_shared<std::atomic_bool>(true);
  QObject::connect(
      poll, &LivePoll::changed, context,
      [active, onChange = std::move(onChange)](const QByteArray& state) {
        if (*active) onChange(state);
      },
      Qt::QueuedConnection);
  QObject::connect(
      poll, &LivePoll::failed, context,
      [active, onError = std::move(onError)](const QString& code, const QString& message) {
        if (*active && onError) onError(CloudError(code, message));
      },
      Qt::QueuedConnection);
  // Nobody can be told any more once the context is gone: stop asking.
  QObject::connect(context, &QObject::destroyed, poll, &QObject::deleteLater);

  QObject* worker = rest_->context();
  poll->moveToThread(worker->thread());
  // The poll dies with the client's thread, or earlier when the registration goes.
  QPointer<LivePoll> guard(poll);
  QMetaObject::invokeMethod(worker, [poll, worker] {
    poll->setParent(worker);
    poll->start();
  });
  return ListenerRegistration([active, guard] {
    active->store(false);
    if (guard) QMetaObject::invokeMethod(guard.data(), &QObject::deleteLater);
  });
}

}  // namespace corvane::platform::cloud
