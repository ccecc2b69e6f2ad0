#include "DocumentTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>
#include <vector>

#include "DocumentJson.h"
#include "DocumentLimits.h"
#include "SqliteConnection.h"
#include "SqliteStatement.h"
#include "ValueOrder.h"

namespace corvane::platform::local {

namespace {

const QString kFind =
    QStringLiteral("SELECT data FROM documents WHERE collection = ?1 AND id = ?2");
// The owner's id without decoding the document, which may be damaged: only text counts as an id.
const QString kFindOwner = QStringLiteral(
    "SELECT CASE WHEN json_valid(data) AND json_type(data, '$.userId') = 'text'"
    " THEN json_extract(data, '$.userId') END"
    " FROM documents WHERE collection = ?1 AND id = ?2");
const QString kWrite =
    QStringLiteral("INSERT OR REPLACE INTO documents (collection, id, data) VALUES (?1, ?2, ?3)");
const QString kErase = QStringLiteral("DELETE FROM documents WHERE collection = ?1 AND id = ?2");
const QString kDataVersion = QStringLiteral("PRAGMA data_version");

using Parameter = std::variant<QString, QByteArray, qint64, double>;

// Adds a parameter and answers its numbered placeholder.
QString placeholder(std::vector<Parameter>& parameters, Parameter parameter) {
  parameters.push_back(std::move(parameter));
  return QStringLiteral("?%1").arg(parameters.size());
}

bool isPlainName(const QString& key) {
  if (key.isEmpty() || key.front().isDigit()) return false;
  return std::all_of(key.cbegin(), key.cend(), [](QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
  });
}

// How SQL reaches one top-level key of a document: through a JSON path when the key is a plain
// name (the fast way), otherwise by scanning the document's members, since a key holding quotes
// or dots cannot be written as a path.
struct FieldAccess {
  QString type;   // the JSON type name, NULL when the key is missing
  QString value;  // the value as SQL sees it
  QString open;
  QString close;

  FieldAccess(const QString& key, std::vector<Parameter>& parameters) {
    if (isPlainName(key)) {
      const QString path = placeholder(parameters, QStringLiteral("$.") + key);
      type = QStringLiteral("json_type(documents.data, %1)").arg(path);
      value = QStringLiteral("json_extract(documents.data, %1)").arg(path);
    } else {
      open = QStringLiteral("EXISTS (SELECT 1 FROM json_each(documents.data) WHERE key = %1 AND ")
                 .arg(placeholder(parameters, key));
      close = QStringLiteral(")");
      type = QStringLiteral("type");
      value = QStringLiteral("value");
    }
  }
};

// The SQL condition "the key holds this value, with its type".
QString equalityCondition(const QString& key, const QVariant& value,
                          std::vector<Parameter>& parameters) {
  DocumentLimits::checkQueryValue(value);
  const QByteArray json = DocumentJson::encodeValue(value);  // validates the value's type
  const FieldAccess field(key, parameters);
  QString condition;
  switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      condition = field.type + QStringLiteral(" = 'null'");
      break;
    case QMetaType::Bool:  // 'true' and 'false' are also the JSON type names
      condition = field.type + QStringLiteral(" = ") + placeholder(parameters, json);
      break;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
      if (!std::isfinite(value.toDouble())) {
        condition = field.type + QStringLiteral(" = 'object'");  // stored as a marker object
        break;
      }
      const bool isDouble =
          value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float;
      const Parameter number =
          isDouble ? Parameter(value.toDouble()) : Parameter(value.toLongLong());
      condition = field.type + QStringLiteral(" IN ('integer', 'real') AND ") + field.value +
                  QStringLiteral(" = ") + placeholder(parameters, number);
      break;
    }
    case QMetaType::QString:
      condition = field.type + QStringLiteral(" = 'text' AND ") + field.value +
                  QStringLiteral(" = ") + placeholder(parameters, value.toString());
      break;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
      condition = field.type + QStringLiteral(" = 'array'");
      break;
    default:
      // Timestamps by their stored text; maps (numbers inside compare by value) only by their
      // kind, which matches() then narrows.
      condition = field.type + QStringLiteral(" = 'object'");
      if (isTimestamp(value)) {
        condition += QStringLiteral(" AND ") + field.value + QStringLiteral(" = ") +
                     placeholder(parameters, json);
      }
  }
  return field.open + condition + field.close;
}

QString presenceCondition(const QString& key, std::vector<Parameter>& parameters) {
  const FieldAccess field(key, parameters);
  return field.open + field.type + QStringLiteral(" IS NOT NULL") + field.close;
}

void bindAll(SqliteStatement& statement, const std::vector<Parameter>& parameters) {
  int index = 1;
  for (const Parameter& parameter : parameters) {
    std::visit([&](const auto& value) { statement.bind(index, value); }, parameter);
    ++index;
  }
}

// Higher values first; among equal values, the later id first.
bool comesFirstDescending(const StoredDocument& a, const StoredDocument& b, const QString& key) {
  const int order = ValueOrder::compare(a.data.value(key), b.data.value(key));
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
  if (DocumentJson::isReservedKey(segment)) {
    refusePath(QStringLiteral("%1 of the form __name__ is reserved: \"%2\"").arg(what, segment));
  }
  DocumentLimits::checkName(segment, what);
}

}  // namespace

DocumentTable::DocumentTable(std::unique_ptr<SqliteConnection> connection)
    : connection_(std::move(connection)) {
  connection_->execute(
      "CREATE TABLE IF NOT EXISTS documents ("
      " collection TEXT NOT NULL,"
      " id TEXT NOT NULL,"
      " data TEXT NOT NULL,"
      " PRIMARY KEY (collection, id)"
      ") WITHOUT ROWID");
}

// Statements go before the connection they were prepared on.
DocumentTable::~DocumentTable() { statements_.clear(); }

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
  StoredDocument document{id, find.bytesColumn(0), {}};
  document.data = DocumentJson::decode(document.json);
  return document;
}

std::optional<StoredOwner> DocumentTable::findOwner(const QString& collection, const QString& id) {
  SqliteStatement& find = statement(kFindOwner);
  const auto use = find.use();
  find.bind(1, collection);
  find.bind(2, id);
  if (!find.step()) return std::nullopt;
  return StoredOwner{find.optionalTextColumn(0)};
}

void DocumentTable::write(const QString& collection, const QString& id, const QByteArray& json) {
  SqliteStatement& write = statement(kWrite);
  const auto use = write.use();
  write.bind(1, collection);
  write.bind(2, id);
  write.bind(3, json);
  write.step();
}

void DocumentTable::erase(const QString& collection, const QString& id) {
  SqliteStatement& erase = statement(kErase);
  const auto use = erase.use();
  erase.bind(1, collection);
  erase.bind(2, id);
  erase.step();
}

QList<StoredDocument> DocumentTable::select(const Query& query) {
  checkCollection(query.collection);
  std::vector<Parameter> parameters{query.collection};
  QString sql = QStringLiteral("SELECT id, data FROM documents WHERE collection = ?1");
  for (const auto& [key, value] : query.equalities) {
    sql += QStringLiteral(" AND ") + equalityCondition(key, value, parameters);
  }
  if (query.descendingKey) {
    sql += QStringLiteral(" AND ") + presenceCondition(*query.descendingKey, parameters);
  }
  sql += QStringLiteral(" ORDER BY id");

  SqliteStatement& select = statement(sql);
  const auto use = select.use();
  bindAll(select, parameters);
  QList<StoredDocument> documents;
  while (select.step()) {
    StoredDocument document{select.textColumn(0), select.bytesColumn(1), {}};
    if (!decodeForQuery(query.collection, document)) continue;
    if (matches(query, document.data)) documents.append(std::move(document));
  }
  if (query.descendingKey) sortDescending(documents, *query.descendingKey);
  return documents;
}

void DocumentTable::insertOrdered(const Query& query, QList<StoredDocument>& documents,
                                  StoredDocument document) {
  const auto before = [&query](const StoredDocument& a, const StoredDocument& b) {
    return query.descendingKey ? comesFirstDescending(a, b, *query.descendingKey)
                               : a.id.toUtf8() < b.id.toUtf8();  // SQLite's BINARY order
  };
  const auto place = std::upper_bound(documents.begin(), documents.end(), document, before);
  documents.insert(place, std::move(document));
}

bool DocumentTable::decodeForQuery(const QString& collection, StoredDocument& document) {
  try {
    document.data = DocumentJson::decode(document.json);
    return true;
  } catch (const CloudError&) {
    // One damaged document must not hide the others; say so once per document.
    const QString path = collection + QLatin1Char('/') + document.id;
    if (!reportedDamage_.contains(path)) {
      reportedDamage_.insert(path);
      std::fprintf(stdout, "Skipping a damaged stored document: %s\n", path.toUtf8().constData());
      std::fflush(stdout);
    }
    return false;
  }
}

bool DocumentTable::matches(const Query& query, const QVariantMap& document) {
  for (const auto& [key, value] : query.equalities) {
    const auto field = document.constFind(key);
    if (field == document.cend() || !ValueOrder::equal(field.value(), value)) return false;
  }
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
    cached = statements_.insert(sql, std::make_shared<SqliteStatement>(*connection_, sql));
  }
  return **cached;
}

}  // namespace corvane::platform::local
