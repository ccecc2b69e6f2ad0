#pragma once
// The user's apartments indexed by id, for the screens that show another record's apartment
// (a payment's, a receipt's). Built once when the apartments arrive, so a lookup costs the same
// for ten apartments as for a thousand.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace corvane::app {

class ApartmentLookup {
 public:
  ApartmentLookup() = default;
  explicit ApartmentLookup(const QList<QVariantMap>& apartments);

  // The loaded apartment whose "id" is the text form of `apartmentId`, or null.
  const QVariantMap* find(const QVariant& apartmentId) const;
  // The apartment, or the placeholder a receipt PDF is built from when it is gone.
  QVariantMap orPlaceholder(const QVariant& apartmentId) const;

  // numero "N/A", etage "N/A", proprietaire "Non assigné".
  static QVariantMap placeholder();

 private:
  QHash<QString, QVariantMap> _byId;
};

}  // namespace corvane::app
