/*
 * Builds the write objects of a commit request. documentWrite takes the server timestamps out of
 * the data and notes their paths. It encodes what is left as fields and adds an update mask chosen
 * by WriteKind, worked out from the original data. It adds an "exists" precondition for Update and
 * one REQUEST_TIME transform per noted path. fieldPath, built on quotedKey, makes the dotted paths
 * used in masks, transforms and query filters.
 */
#include "firestore/FirestoreWrite.h"

#include <QJsonArray>
#include <QRegularExpression>

#include "firestore/FirestoreValue.h"
#include "platform/CloudError.h"
#include "platform/Value.h"

namespace corvane::platform::cloud::firestore {

namespace {

bool isMap(const QVariant& value) { return value.metaType().id() == QMetaType::QVariantMap; }

bool isList(const QVariant& value) {
  return value.metaType().id() == QMetaType::QVariantList ||
         value.metaType().id() == QMetaType::QStringList;
}

// Searches lists and maps to any depth. withoutServerTimestamps uses it to find a timestamp hidden
// in a list.
bool holdsServerTimestamp(const QVariant& value) {
  if (isServerTimestamp(value)) return true;
  if (isList(value)) {
    for (const QVariant& item : value.toList()) {
      if (holdsServerTimestamp(item)) return true;
    }
  }
  if (isMap(value)) {
    for (const QVariant& item : value.toMap()) {
      if (holdsServerTimestamp(item)) return true;
    }
  }
  return false;
}

QString quotedKey(const QString& key) {
  // A key such as "a.b" becomes `a.b`. Backslashes are escaped before backquotes, so the backslash
  // added before a backquote is not doubled.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z_0-9]*$"));
  if (plain.match(key).hasMatch()) return key;
  QString escaped = key;
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  escaped.replace(QLatin1Char('`'), QLatin1String("\\`"));
  return QLatin1Char('`') + escaped + QLatin1Char('`');
}

// Takes the server timestamps out of `data`, noting where they were.
QVariantMap withoutServerTimestamps(const QVariantMap& data, const QStringList& at,
                                    QStringList& serverTimestampPaths) {
  QVariantMap kept;
  for (auto entry = data.cbegin(); entry != data.cend(); ++entry) {
    const QStringList path = at + QStringList{entry.key()};
    if (isServerTimestamp(entry.value())) {
      serverTimestampPaths.append(fieldPath(path));
    } else if (isMap(entry.value())) {
      kept.insert(entry.key(),
                  withoutServerTimestamps(entry.value().toMap(), path, serverTimestampPaths));
    } else if (holdsServerTimestamp(entry.value())) {
      throw CloudError(codes::kInvalidArgument,
                       QStringLiteral("A server timestamp cannot be written inside an array"));
    } else {
      kept.insert(entry.key(), entry.value());
    }
  }
  return kept;
}

void collectLeaves(const QVariantMap& data, const QStringList& at, QStringList& leaves) {
  for (auto entry = data.cbegin(); entry != data.cend(); ++entry) {
    const QStringList path = at + QStringList{entry.key()};
    // Server timestamps stay out of the mask; their transforms set those fields.
    if (isServerTimestamp(entry.value())) continue;
    // For {a:{b:1,c:{}}} the mask is "a.b" and "a.c". The empty map is a leaf, so the merge sets
    // it to an empty map.
    if (isMap(entry.value()) && !entry.value().toMap().isEmpty()) {
      collectLeaves(entry.value().toMap(), path, leaves);
    } else {
      leaves.append(fieldPath(path));
    }
  }
}

QStringList maskFor(const QVariantMap& data, WriteKind kind) {
  QStringList mask;
  if (kind == WriteKind::Merge) {
    collectLeaves(data, {}, mask);
  } else {
    for (auto entry = data.cbegin(); entry != data.cend(); ++entry) {
      // Update names only top-level keys, so a nested map replaces the stored map as a whole.
      if (!isServerTimestamp(entry.value())) mask.append(fieldPath({entry.key()}));
    }
  }
  return mask;
}

}  // namespace

QString fieldPath(const QStringList& keys) {
  QStringList quoted;
  for (const QString& key : keys) quoted.append(quotedKey(key));
  return quoted.join(QLatin1Char('.'));
}

QJsonObject documentWrite(const QString& documentName, const QVariantMap& data, WriteKind kind) {
  QStringList serverTimestampPaths;
  const QVariantMap fields = withoutServerTimestamps(data, {}, serverTimestampPaths);
  QJsonObject write{
      {QLatin1String("update"), QJsonObject{{QLatin1String("name"), documentName},
                                            {QLatin1String("fields"), encodeFields(fields)}}}};
  // Replace sends no mask, so the fields replace the whole document.
  if (kind != WriteKind::Replace) {
    write.insert(QLatin1String("updateMask"),
                 QJsonObject{{QLatin1String("fieldPaths"),
                              QJsonArray::fromStringList(maskFor(data, kind))}});
  }
  // The commit fails when the document does not exist yet.
  if (kind == WriteKind::Update) {
    write.insert(QLatin1String("currentDocument"), QJsonObject{{QLatin1String("exists"), true}});
  }
  QJsonArray transforms;
  for (const QString& path : serverTimestampPaths) {
    transforms.append(
        QJsonObject{{QLatin1String("fieldPath"), path},
                    {QLatin1String("setToServerValue"), QLatin1String("REQUEST_TIME")}});
  }
  // Left out when there is no server timestamp.
  if (!transforms.isEmpty()) write.insert(QLatin1String("updateTransforms"), transforms);
  return write;
}

QJsonObject deleteWrite(const QString& documentName) {
  return QJsonObject{{QLatin1String("delete"), documentName}};
}

}  // namespace corvane::platform::cloud::firestore
