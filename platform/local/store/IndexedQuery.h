#pragma once
// The SQL that answers a query through the single-field index (FieldIndex): one condition per
// equality and one for the presence of the order key. The documents come from the index rows of
// one condition, the driver, and each other condition is a point lookup by document, so the
// cost follows the driver's rows; DocumentTable picks the narrowest driver. The SQL narrows
// (lists, maps and NaN only by kind); DocumentTable::matches() decides. Keys and values reach the
// SQL only as bound parameters. Thread-safe (immutable).

#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include "FieldIndex.h"
#include "platform/DocumentDatabase.h"

namespace corvane::platform::local {

class IndexedQuery {
 public:
  using Parameter = std::variant<QString, qint64, double>;
  struct Statement {
    QString sql;
    std::vector<Parameter> parameters;
  };

  // How many rows a probe counts at most: enough to tell a narrow condition from a broad one.
  static constexpr int kProbeLimit = 64;

  // Throws CloudError("invalid-argument") for a value that cannot be stored.
  explicit IndexedQuery(const Query& query);

  std::size_t conditionCount() const { return conditions_.size(); }
  // Counts, up to kProbeLimit, the documents that pass one condition. Where two probes reach the
  // limit, the later condition is the better guess: a query narrows `userId` with a second key.
  Statement probe(std::size_t condition) const;
  // Selects `id, data` of the documents that pass every condition, driven by `driver` (without
  // conditions: every document of the collection), by id.
  Statement select(std::size_t driver) const;

 private:
  struct Condition {
    QString key;
    std::optional<IndexedValue> value;  // none: the key is present
  };

  QString conditionSql(const QString& alias, const Condition& condition,
                       std::vector<Parameter>& parameters) const;

  QString collection_;
  std::vector<Condition> conditions_;
};

}  // namespace corvane::platform::local
