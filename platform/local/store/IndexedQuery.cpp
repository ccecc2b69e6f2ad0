#include "IndexedQuery.h"

#include "DocumentJson.h"
#include "DocumentLimits.h"

namespace corvane::platform::local {

namespace {

QString placeholder(std::vector<IndexedQuery::Parameter>& parameters,
                    IndexedQuery::Parameter parameter) {
  parameters.push_back(std::move(parameter));
  return QStringLiteral("?%1").arg(parameters.size());
}

}  // namespace

IndexedQuery::IndexedQuery(const Query& query) : collection_(query.collection) {
  // The order key's presence, the broadest condition, first: ties between probes go to the later.
  if (query.descendingKey) conditions_.push_back(Condition{*query.descendingKey, std::nullopt});
  for (const auto& [key, value] : query.equalities) {
    DocumentLimits::checkQueryValue(value);
    DocumentJson::encodeValue(value);  // refuses what no document can hold
    conditions_.push_back(Condition{key, FieldIndex::of(value)});
  }
}

QString IndexedQuery::conditionSql(const QString& alias, const Condition& condition,
                                   std::vector<Parameter>& parameters) const {
  QString sql = QStringLiteral("%1.key = %2").arg(alias, placeholder(parameters, condition.key));
  if (!condition.value) return sql;
  sql += QStringLiteral(" AND %1.kind = %2")
             .arg(alias, placeholder(parameters, qint64(condition.value->kind)));
  std::visit(
      [&](const auto& key) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(key)>, std::monostate>) {
          sql += QStringLiteral(" AND %1.value = %2").arg(alias, placeholder(parameters, key));
        }
      },
      condition.value->key);
  return sql;
}

IndexedQuery::Statement IndexedQuery::probe(std::size_t condition) const {
  Statement statement{{}, {collection_}};
  statement.sql =
      QStringLiteral(
          "SELECT count(*) FROM (SELECT 1 FROM document_fields f"
          " INDEXED BY document_fields_by_value WHERE f.collection = ?1 AND %1 LIMIT %2)")
          .arg(conditionSql(QStringLiteral("f"), conditions_.at(condition), statement.parameters))
          .arg(kProbeLimit);
  return statement;
}

IndexedQuery::Statement IndexedQuery::select(std::size_t driver) const {
  Statement statement{{}, {collection_}};
  if (conditions_.empty()) {
    statement.sql =
        QStringLiteral("SELECT id, data FROM documents WHERE collection = ?1 ORDER BY id");
    return statement;
  }
  // CROSS JOIN keeps the driver first, since SQLite's planner cannot know which key is the narrow
  // one, and INDEXED BY keeps it on the index, which the order by id would otherwise tip towards
  // the primary key.
  QString sql =
      QStringLiteral(
          "SELECT d.id, d.data FROM document_fields f"
          " INDEXED BY document_fields_by_value CROSS JOIN documents d"
          " WHERE f.collection = ?1 AND %1 AND d.collection = ?1 AND d.id = f.id")
          .arg(conditionSql(QStringLiteral("f"), conditions_.at(driver), statement.parameters));
  for (std::size_t i = 0; i < conditions_.size(); ++i) {
    if (i == driver) continue;
    sql += QStringLiteral(
               " AND EXISTS (SELECT 1 FROM document_fields o"
               " WHERE o.collection = ?1 AND o.id = f.id AND %1)")
               .arg(conditionSql(QStringLiteral("o"), conditions_.at(i), statement.parameters));
  }
  statement.sql = sql + QStringLiteral(" ORDER BY f.id");
  return statement;
}

}  // namespace corvane::platform::local
