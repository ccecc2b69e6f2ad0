#pragma once
// The documents of every collection in the table `documents` of the database file: one row per
// document, its data as DocumentJson text. Used from the store's worker thread only.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

#include "platform/DocumentDatabase.h"

namespace corvane::platform::local {

class IndexedQuery;
class SqliteConnection;
class SqliteStatement;

struct StoredDocument {
  QString id;
  QByteArray json;
  QVariantMap data;
};

// Who owns a stored document, read without decoding it.
struct StoredOwner {
  std::optional<QString> userId;  // none unless the document holds `userId` as text
};

class DocumentTable {
 public:
  // Creates the tables when missing and indexes the documents of a file written before the
  // field index existed; throws CloudError("unavailable").
  explicit DocumentTable(std::unique_ptr<SqliteConnection> connection);
  ~DocumentTable();

  SqliteConnection& connection() { return *connection_; }

  // Throws CloudError("invalid-argument") for a name that cannot address a document.
  static void checkPath(const QString& collection, const QString& id);
  static void checkCollection(const QString& collection);

  // Throws CloudError("internal") when the stored document is damaged.
  std::optional<StoredDocument> find(const QString& collection, const QString& id);
  std::optional<StoredOwner> findOwner(const QString& collection, const QString& id);
  // `json` is the stored text of `data` (as decoding it gives it), whose top-level keys are
  // indexed.
  void write(const QString& collection, const QString& id, const QByteArray& json,
             const QVariantMap& data);
  void erase(const QString& collection, const QString& id);

  // The documents passing the query's equalities (and having its order key), in its order;
  // damaged documents are left out. Keys and values reach SQL only as bound parameters.
  QList<StoredDocument> select(const Query& query);
  // Whether a document passes the query's equalities and has its order key, as select() decides.
  static bool matches(const Query& query, const QVariantMap& document);
  // Inserts a document that passes the query where the query's order puts it, into documents
  // already in that order (by id without one).
  static void insertOrdered(const Query& query, QList<StoredDocument>& documents,
                            StoredDocument document);

  // Changes whenever another connection commits to the file.
  qint64 dataVersion();

 private:
  SqliteStatement& statement(const QString& sql);
  // Creates the tables, or indexes a file written before the field index, in one transaction.
  void createOrUpgradeTables();
  bool hasFieldIndex();
  void indexEveryDocument();
  void index(const QString& collection, const QString& id, const QVariantMap& data);
  void unindex(const QString& collection, const QString& id);
  // The query's condition that keeps the fewest documents, by probing each.
  std::size_t narrowestCondition(const IndexedQuery& query);
  // Decodes a selected document; a damaged one is reported on the console (once) and skipped.
  bool decodeForQuery(const QString& collection, const QString& id, QByteArrayView json,
                      QVariantMap& data);
  void reportDamage(const QString& collection, const QString& id);

  // A row read by select(), its text decoded afterwards.
  struct SelectedRow {
    StoredDocument document;
    bool damaged = false;
  };
  static constexpr std::size_t kRowsPerDecodeTask = 128;
  // Fills each row's data from its text, or marks it damaged; safe to run off this thread.
  static void decodeRows(std::vector<SelectedRow>& rows);

  // The last document written or decoded by find(), by its exact text (the same text always
  // decodes to the same data): a merge mostly reads what was written or read just before.
  struct FoundDocument {
    QString collection;
    StoredDocument document;
  };
  std::optional<FoundDocument> lastFound_;

  std::unique_ptr<SqliteConnection> connection_;
  QHash<QString, std::shared_ptr<SqliteStatement>> statements_;
  QSet<QString> reportedDamage_;
};

}  // namespace corvane::platform::local
