#include "DocumentTable.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "DocumentJson.h"
#include "SqliteConnection.h"
#include "SqliteStatement.h"
#include "ValueOrder.h"

namespace corvane::platform::local {

namespace {

const QString kFind =
    QStringLiteral("SELECT data FROM documents WHERE collection = ?1 AND id = ?2");
const QString kWrite =
    QStringLiteral("INSERT OR REPLACE INTO documents (collection, id, data) VALUES (?1, ?2, ?3)");
const QString kErase = QStringLiteral("DELETE FROM documents WHERE collection = ?1 AND id = ?2");
const QString kDataVersion = QStringLiteral("PRAGMA data_version");

using Parameter = std::variant<QString, QByteArray, qint64, double>;

// The SQL condition on one json_each row that holds `value` with its type, and its parameters.
QString conditionFor(const QVariant& value, std::vector<Parameter>& parameters) {
  const QByteArray json = DocumentJson::encodeValue(value);  // validates the value's type
  switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return QStringLiteral("type = 'null'");
    case QMetaType::Bool:
      parameters.emplace_back(json);  // 'true' or 'false', json_each's type names
      return QStringLiteral("type = ?");
    case QMetaType::Double:
    case QMetaType::Float:
      parameters.emplace_back(value.toDouble());
      return QStringLiteral("type IN ('integer', 'real') AND atom = ?");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      parameters.emplace_back(value.toLongLong());
      return QStringLiteral("type IN ('integer', 'real') AND atom = ?");
    case QMetaType::QString:
      parameters.emplace_back(value.toString());
      return QStringLiteral("type = 'text' AND atom = ?");
    default:
      // Timestamps, lists and maps: the same canonical text (QVariantMap keeps keys sorted).
      parameters.emplace_back(json.startsWith('[') ? QByteArray("array") : QByteArray("object"));
      parameters.emplace_back(json);
      return QStringLiteral("type = ? AND value = ?");
  }
}

void bindAll(SqliteStatement& statement, const std::vector<Parameter>& parameters) {
  int index = 1;
  for (const Parameter& parameter : parameters) {
    std::visit([&](const auto& value) { statement.bind(index, value); }, parameter);
    ++index;
  }
}

void sortDescending(QList<StoredDocument>& documents, const QString& key) {
  std::stable_sort(documents.begin(), documents.end(),
                   [&key](const StoredDocument& a, const StoredDocument& b) {
                     const int order = ValueOrder::compare(a.data.value(key), b.data.value(key));
                     return order != 0 ? order > 0 : b.id < a.id;
                   });
}

[[noreturn]] void refusePath(const QString& what) {
  throw CloudError(codes::kInvalidArgument, what);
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
}

void DocumentTable::checkPath(const QString& collection, const QString& id) {
  checkCollection(collection);
  if (id.isEmpty() || id.contains(QLatin1Char('/')) || id == QLatin1String(".") ||
      id == QLatin1String("..")) {
    refusePath(QStringLiteral("Invalid document id: \"%1\"").arg(id));
  }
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
  QString sql = QStringLiteral("SELECT id, data FROM documents WHERE collection = ?");
  for (const auto& [key, value] : query.equalities) {
    parameters.emplace_back(key);
    const QString condition = conditionFor(value, parameters);
    sql +=
        QStringLiteral(" AND EXISTS (SELECT 1 FROM json_each(documents.data) WHERE key = ? AND ") +
        condition + QLatin1Char(')');
  }
  if (query.descendingKey) {
    parameters.emplace_back(*query.descendingKey);
    sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM json_each(documents.data) WHERE key = ?)");
  }
  sql += QStringLiteral(" ORDER BY id");

  SqliteStatement& select = statement(sql);
  const auto use = select.use();
  bindAll(select, parameters);
  QList<StoredDocument> documents;
  while (select.step()) {
    StoredDocument document{select.textColumn(0), select.bytesColumn(1), {}};
    document.data = DocumentJson::decode(document.json);
    documents.append(std::move(document));
  }
  if (query.descendingKey) sortDescending(documents, *query.descendingKey);
  return documents;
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
