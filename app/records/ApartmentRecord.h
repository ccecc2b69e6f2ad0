#pragma once
// The stored forms of an apartment (collection "apartments"): every value text or null, dates
// as ISO-8601 local text.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "platform/Value.h"

namespace corvane::app {

// The apartment form's eight texts, as typed.
struct ApartmentFields {
  QString numero;
  QString etage;
  QString surface;
  QString proprietaire;
  QString telephone;
  QString email;
  QString charges;
  QString notes;
};

class ApartmentRecord {
 public:
  ApartmentRecord() = delete;

  // False when the number or the floor is blank once trimmed: such a form is not saved.
  static bool hasRequiredFields(const ApartmentFields& fields);
  // The ten keys of a new apartment: the eight fields trimmed (the six optional ones null when
  // blank), userId and createdAt (`now` as local ISO text).
  static QVariantMap asAdded(const ApartmentFields& fields, const QString& userId,
                             const platform::Timestamp& now);
  // The nine keys an update writes: the eight fields as for an add, then updatedAt.
  static QVariantMap asModified(const ApartmentFields& fields, const platform::Timestamp& now);
  // A loaded record's values as the form shows them (their text forms, null as "").
  static ApartmentFields fieldsOf(const QVariantMap& record);

  // `text` trimmed, or null (an invalid QVariant, as the store reads null back) when that leaves
  // nothing.
  static QVariant optionalText(const QString& text);
};

}  // namespace corvane::app
