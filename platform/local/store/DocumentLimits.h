#pragma once
// What the cloud document database refuses, refused here as well (CloudError
// "invalid-argument", nothing written), so that the embedded store accepts exactly the data that
// the cloud service would keep. Thread-safe (no state).

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace corvane::platform::local {

class DocumentLimits {
 public:
  // Maps and arrays nested in one top-level value.
  static constexpr int kMaxNesting = 20;
  // The document's size as the cloud counts it: its name, its keys and its values.
  static constexpr qint64 kMaxDocumentBytes = 1'048'576;
  // One text value, in UTF-8.
  static constexpr qint64 kMaxTextBytes = 1'048'487;

  // Data given to a write, before it is merged or given its server timestamps: nesting, an array
  // directly inside an array, a server timestamp inside an array.
  static void checkWritten(const QVariantMap& data);
  // A value given to a query: the same shape rules.
  static void checkQueryValue(const QVariant& value);
  // The whole document about to be stored under collection/id.
  static void checkSize(const QString& collection, const QString& id, const QVariantMap& document);

  // A collection name, document id or key: no NUL and no lone surrogate (which UTF-8 cannot
  // carry, so two different names would be stored as one).
  static void checkName(const QString& name, const QString& what);
  // Whether every surrogate of the text is part of a pair.
  static bool isWellFormed(const QString& text);
};

}  // namespace corvane::platform::local
