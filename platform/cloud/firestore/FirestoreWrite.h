#pragma once
// The writes of a commit request: the document's fields, the mask of the fields they replace,
// the server timestamps (as transforms, set at commit) and the precondition.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace corvane::platform::cloud::firestore {

// A field path as the service reads it: each key as it is when it is a plain identifier,
// otherwise between backquotes with backquotes and backslashes escaped.
QString fieldPath(const QStringList& keys);

enum class WriteKind {
  Replace,  // the whole document
  Merge,    // every leaf of the map, nested maps merging key by key; an empty map is a leaf
  Update,   // the map's top-level keys, on an existing document only
};

// Throws CloudError "invalid-argument" for a server timestamp inside an array (the service has
// no transform for it) and for values that cannot be stored.
QJsonObject documentWrite(const QString& documentName, const QVariantMap& data, WriteKind kind);
QJsonObject deleteWrite(const QString& documentName);

}  // namespace corvane::platform::cloud::firestore
