/*
 * Stores documents as rows of JSON text in SQLite, plus a side table, document_fields, that holds
 * one row per top-level key so that queries can narrow by field. Every write or erase changes the
 * documents row and then drops and rebuilds that document's field rows, which keeps the two tables
 * in step. select() probes each query condition to find the one that keeps the fewest rows and
 * runs the statement built for it. It then decodes the text, on several threads for large results,
 * and checks every equality again before ordering. Prepared statements are cached by their SQL
 * text and released before the connection.
 */
#include "DocumentTable.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <variant>
#include <vector>

#include "DocumentJson.h"
#include "DocumentLimits.h"
#include "FieldIndex.h"
#include "IndexedQuery.h"
#include "SqliteConnection.h"
#include "SqliteStatement.h"
#include "SqliteTransaction.h"
#include "platform/ValueOrder.h"

namespace corvane::platform::local {

namespace {

// Statements are keyed by their SQL text in statements_, so each of these constants is prepared
// once per table.
const QString kFind =
    QStringLiteral("SELECT data FROM documents WHERE collection = ?1 AND id = ?2");
const QString kWrite =
    QStringLiteral("INSERT OR REPLACE INTO documents (collection, id, data) VALUES (?1, ?2, ?3)");
const QString kErase = QStringLiteral("DELETE FROM documents WHERE collection = ?1 AND id = ?2");
const QString kUnindex =
    QStringLiteral("DELETE FROM document_fields WHERE collection = ?1 AND id = ?2");
const QString kIndex = QStringLiteral(
    "INSERT OR REPLACE INTO document_fields (collection, id, key, kind, value)"
    " VALUES (?1, ?2, ?3, ?4, ?5)");
const QString kHasIndex = QStringLiteral(
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'document_fields'");
const QString kEveryDocument = QStringLiteral("SELECT collection, id, data FROM documents");
const QString kDataVersion = QStringLiteral("PRAGMA data_version");

// Parameters bind to ?1, ?2, … in the order IndexedQuery lists them, whichever alternative each
// one holds.
void bindAll(SqliteStatement& statement, const std::vector<IndexedQuery::Parameter>& parameters) {
  int index = 1;
  for (const IndexedQuery::Parameter& parameter : parameters) {
    std::visit([&](const auto& value) { statement.bind(index, value); }, parameter);
    ++index;
  }
}

// Higher values first; among equal values, the later id first.
bool comesFirstDescending(const StoredDocument& a, const StoredDocument& b, const QString& key) {
  const int order = ValueOrder::compare(a.data.value(key), b.data.value(key));
  // Ties fall to the id, so equal values still get one fixed order. With ids "a" and "b" and equal
  // values, "b" comes first.
  return order != 0 ? order > 0 : b.id < a.id;
}

void sortDescending(QList<StoredDocument>& documents, const QString& key) {
  std::stable_sort(documents.begin(), documents.end(),
                   [&key](const StoredDocument& a, const StoredDocument& b) {
                     return comesFirstDescending(a, b, key);
                   });
}

[[noreturn]] void refusePath(const QString& what) {
  throw CloudError(codes::kInvalidArgument, what);
}

void checkSegment(const QString& segment, const QString& what) {
  // The reserved test comes first, so a name like __meta__ gets the more specific message.
  if (DocumentJson::isReservedKey(segment)) {
    refusePath(QStringLiteral("%1 of the form __name__ is reserved: \"%2\"").arg(what, segment));
  }
  DocumentLimits::checkName(segment, what);
}

}  // namespace

DocumentTable::DocumentTable(std::unique_ptr<SqliteConnection> connection)
    : connection_(std::move(connection)) {
  connection_->retryWhileBusy([this] {
    // Room for the documents that the screens read again and again (SQLite's default is 2 MiB).
    connection_->execute("PRAGMA cache_size = -16384");
    createOrUpgradeTables();
  });
}

void DocumentTable::createOrUpgradeTables() {
  // Under the write lock, so that two processes opening the same file index it once.
  SqliteTransaction transaction(*connection_);
  // This is read before FieldIndex::kCreate makes the field table exist. That way a file without
  // the table is recognised and indexed.
  const bool indexed = hasFieldIndex();
  connection_->execute(
      "CREATE TABLE IF NOT EXISTS documents ("
      " collection TEXT NOT NULL,"
      " id TEXT NOT NULL,"
      " data TEXT NOT NULL,"
      " PRIMARY KEY (collection, id)"
      ") WITHOUT ROWID");
  connection_->execute(FieldIndex::kCreate);
  if (!indexed) indexEveryDocument();
  transaction.commit();
}

// Statements go before the connection they were prepared on.
DocumentTable::~DocumentTable() {
  statements_.clear();
  try {
    // Keeps the planner's statistics fresh, within a bounded effort.
    connection_->execute("PRAGMA analysis_limit = 1000; PRAGMA optimize");
  } catch (const CloudError&) {
    // Statistics are an optimisation; a store that closes must not fail for them.
  }
}

bool DocumentTable::hasFieldIndex() {
  SqliteStatement& has = statement(kHasIndex);
  const auto use = has.use();
  has.step();
  // count(*) always yields one row, so a single step is enough.
  return has.integerColumn(0) > 0;
}

// A file written before the index existed: every document is indexed once.
void DocumentTable::indexEveryDocument() {
  // Prepared outside the cache, because it runs at most once per file.
  SqliteStatement every(*connection_, kEveryDocument);
  const auto use = every.use();
  while (every.step()) {
    const QString collection = every.textColumn(0);
    const QString id = every.textColumn(1);
    QVariantMap data;
    // A document that cannot be decoded is reported and left unindexed, instead of stopping the
    // upgrade.
    if (decodeForQuery(collection, id, every.textView(2), data)) index(collection, id, data);
  }
}

void DocumentTable::index(const QString& collection, const QString& id, const QVariantMap& data) {
  SqliteStatement& insert = statement(kIndex);
  for (auto entry = data.cbegin(); entry != data.cend(); ++entry) {
    // Taken inside the loop, so the statement's use ends before the next key's values are bound.
    const auto use = insert.use();
    const IndexedValue indexed = FieldIndex::of(entry.value());
    insert.bind(1, collection);
    insert.bind(2, id);
    insert.bind(3, entry.key());
    insert.bind(4, qint64(indexed.kind));
    std::visit(
        [&insert](const auto& key) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(key)>, std::monostate>) {
            insert.bind(5, key);
          }
        },
        indexed.key);
    insert.step();
  }
}

void DocumentTable::unindex(const QString& collection, const QString& id) {
  // Removes every field row of the document, whichever keys it had.
  SqliteStatement& remove = statement(kUnindex);
  const auto use = remove.use();
  remove.bind(1, collection);
  remove.bind(2, id);
  remove.step();
}

void DocumentTable::checkCollection(const QString& collection) {
  if (collection.isEmpty() || collection.contains(QLatin1Char('/'))) {
    refusePath(QStringLiteral("Invalid collection name: \"%1\"").arg(collection));
  }
  checkSegment(collection, QStringLiteral("A collection name"));
}

void DocumentTable::checkPath(const QString& collection, const QString& id) {
  checkCollection(collection);
  if (id.isEmpty() || id.contains(QLatin1Char('/')) || id == QLatin1String(".") ||
      id == QLatin1String("..")) {
    refusePath(QStringLiteral("Invalid document id: \"%1\"").arg(id));
  }
  checkSegment(id, QStringLiteral("A document id"));
}

std::optional<StoredDocument> DocumentTable::find(const QString& collection, const QString& id) {
  SqliteStatement& find = statement(kFind);
  const auto use = find.use();
  find.bind(1, collection);
  find.bind(2, id);
  if (!find.step()) return std::nullopt;
  const QByteArrayView json = find.textView(0);
  // The same stored text decodes to the same data. So when the id, collection and text all match
  // the cached document, it is returned without decoding again.
  if (lastFound_ && lastFound_->document.id == id && lastFound_->collection == collection &&
      lastFound_->document.json == json) {
    return lastFound_->document;
  }
  // The text is copied out of the row before this statement's use ends.
  StoredDocument document{id, json.toByteArray(), DocumentJson::decode(json)};
  lastFound_ = FoundDocument{collection, document};
  return document;
}

std::optional<StoredOwner> DocumentTable::findOwner(const QString& collection, const QString& id) {
  SqliteStatement& find = statement(kFind);
  const auto use = find.use();
  find.bind(1, collection);
  find.bind(2, id);
  if (!find.step()) return std::nullopt;
  // The document itself may be too deep to decode.
  return StoredOwner{DocumentJson::topLevelText(find.bytesColumn(0), QStringLiteral("userId"))};
}

void DocumentTable::write(const QString& collection, const QString& id, const QByteArray& json,
                          const QVariantMap& data) {
  {
    SqliteStatement& write = statement(kWrite);
    const auto use = write.use();
    write.bind(1, collection);
    write.bind(2, id);
    write.bind(3, json);
    write.step();
  }
  // The old field rows go first, so keys that the new data no longer has leave no row behind.
  unindex(collection, id);
  index(collection, id, data);
  // The cache now holds what a following find() of this document would decode.
  lastFound_ = FoundDocument{collection, StoredDocument{id, json, data}};
}

void DocumentTable::erase(const QString& collection, const QString& id) {
  SqliteStatement& erase = statement(kErase);
  const auto use = erase.use();
  erase.bind(1, collection);
  erase.bind(2, id);
  erase.step();
  unindex(collection, id);
}

QList<StoredDocument> DocumentTable::select(const Query& query) {
  checkCollection(query.collection);
  const IndexedQuery indexed(query);
  // With one condition or none, no probe runs and condition 0 is used.
  const IndexedQuery::Statement chosen = indexed.select(narrowestCondition(indexed));
  SqliteStatement& select = statement(chosen.sql);
  const auto use = select.use();
  bindAll(select, chosen.parameters);
  std::vector<SelectedRow> rows;
  while (select.step()) rows.push_back({{select.textColumn(0), select.bytesColumn(1), {}}, {}});
  decodeRows(rows);
  QList<StoredDocument> documents;
  documents.reserve(qsizetype(rows.size()));
  for (SelectedRow& row : rows) {
    // A damaged row is reported and skipped, so one bad document does not fail the whole query.
    if (row.damaged) {
      reportDamage(query.collection, row.document.id);
      continue;
    }
    // The statement's rows are checked again in memory against every equality and the order key.
    if (!matches(query, row.document.data)) continue;
    documents.append(std::move(row.document));
  }
  // Without a descending key, the rows keep the order in which the statement returned them.
  if (query.descendingKey) sortDescending(documents, *query.descendingKey);
  return documents;
}

void DocumentTable::decodeRows(std::vector<SelectedRow>& rows) {
  const auto decodeRange = [&rows](std::pair<std::size_t, std::size_t> range) {
    for (std::size_t i = range.first; i < range.second; ++i) {
      try {
        rows[i].document.data = DocumentJson::decode(rows[i].document.json);
      } catch (const CloudError&) {
        rows[i].damaged = true;
      }
    }
  };
  // Decoding is most of a large query's time: a large result is decoded by the pool's threads
  // beside this one, in ranges of rows that each task writes alone.
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  // For example, 300 rows give the ranges [0,128), [128,256) and [256,300), which is three tasks.
  for (std::size_t start = 0; start < rows.size(); start += kRowsPerDecodeTask) {
    ranges.emplace_back(start, std::min(rows.size(), start + kRowsPerDecodeTask));
  }
  // At most 128 rows are decoded on this thread, without handing work to the pool.
  if (ranges.size() < 2) {
    for (const auto& range : ranges) decodeRange(range);
    return;
  }
  // Returns only when every range is done; the ranges never overlap, so no two tasks write the
  // same row.
  QtConcurrent::blockingMap(ranges, decodeRange);
}

std::size_t DocumentTable::narrowestCondition(const IndexedQuery& query) {
  std::size_t narrowest = 0;
  // A probe is picked only if its count is at most kProbeLimit + 1; if none is, condition 0 is
  // kept.
  qint64 fewest = IndexedQuery::kProbeLimit + 1;
  for (std::size_t i = 0; query.conditionCount() > 1 && i < query.conditionCount(); ++i) {
    const IndexedQuery::Statement probe = query.probe(i);
    SqliteStatement& count = statement(probe.sql);
    const auto use = count.use();
    bindAll(count, probe.parameters);
    count.step();
    // Using `<=` lets a later condition win a tie.
    if (count.integerColumn(0) <= fewest) {
      fewest = count.integerColumn(0);
      narrowest = i;
    }
  }
  return narrowest;
}

void DocumentTable::insertOrdered(const Query& query, QList<StoredDocument>& documents,
                                  StoredDocument document) {
  const auto before = [&query](const StoredDocument& a, const StoredDocument& b) {
    return query.descendingKey ? comesFirstDescending(a, b, *query.descendingKey)
                               : a.id.toUtf8() < b.id.toUtf8();  // SQLite's BINARY order
  };
  // upper_bound puts the new document after any that compare equal to it, using a binary search.
  const auto place = std::upper_bound(documents.begin(), documents.end(), document, before);
  documents.insert(place, std::move(document));
}

bool DocumentTable::decodeForQuery(const QString& collection, const QString& id,
                                   QByteArrayView json, QVariantMap& data) {
  try {
    data = DocumentJson::decode(json);
    return true;
  } catch (const CloudError&) {
    reportDamage(collection, id);
    return false;
  }
}

void DocumentTable::reportDamage(const QString& collection, const QString& id) {
  // One damaged document must not hide the others; say so once per document.
  const QString path = collection + QLatin1Char('/') + id;
  // reportedDamage_ lives as long as the table, so each path is printed at most once per table.
  if (reportedDamage_.contains(path)) return;
  reportedDamage_.insert(path);
  std::fprintf(stdout, "Skipping a damaged stored document: %s\n", path.toUtf8().constData());
  std::fflush(stdout);
}

bool DocumentTable::matches(const Query& query, const QVariantMap& document) {
  for (const auto& [key, value] : query.equalities) {
    const auto field = document.constFind(key);
    // A missing key fails the match, and so does a value that ValueOrder finds unequal.
    if (field == document.cend() || !ValueOrder::equal(field.value(), value)) return false;
  }
  // Without a descending key, any document that passes the equalities matches.
  return !query.descendingKey || document.contains(*query.descendingKey);
}

qint64 DocumentTable::dataVersion() {
  SqliteStatement& version = statement(kDataVersion);
  const auto use = version.use();
  version.step();
  return version.integerColumn(0);
}

SqliteStatement& DocumentTable::statement(const QString& sql) {
  auto cached = statements_.constFind(sql);
  if (cached == statements_.cend()) {
    // Each statement is held by a shared_ptr, so its address stays fixed and the returned
    // reference survives later inserts into the hash.
    cached = statements_.insert(sql, std::make_shared<SqliteStatement>(*connection_, sql));
  }
  return **cached;
}

}  // namespace corvane::platform::local
