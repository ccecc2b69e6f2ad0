/*
 * Indexes the apartments in a hash keyed by the text form of each one's "id", so find() is one
 * hash lookup on the same text form of the asked id. orPlaceholder() falls back to a fixed
 * three-key map when nothing matches.
 */
#include "records/ApartmentLookup.h"

#include "platform/Value.h"
#include "records/RecordNames.h"

namespace corvane::app {

ApartmentLookup::ApartmentLookup(const QList<QVariantMap>& apartments) {
  _byId.reserve(apartments.size());
  for (const QVariantMap& apartment : apartments) {
    // insert replaces an earlier entry with the same id text, so when ids repeat the last
    // apartment in the list wins.
    _byId.insert(platform::textForm(apartment.value(keys::kId)), apartment);
  }
}

const QVariantMap* ApartmentLookup::find(const QVariant& apartmentId) const {
  // A null id returns null before any lookup is made.
  if (apartmentId.isNull()) return nullptr;
  const auto found = _byId.constFind(platform::textForm(apartmentId));
  // The pointer refers into _byId, so it is only valid while this lookup object lives.
  return found == _byId.constEnd() ? nullptr : &found.value();
}

QVariantMap ApartmentLookup::orPlaceholder(const QVariant& apartmentId) const {
  const QVariantMap* apartment = find(apartmentId);
  return apartment ? *apartment : placeholder();
}

QVariantMap ApartmentLookup::placeholder() {
  return {{keys::kNumero, QStringLiteral("N/A")},
          {keys::kEtage, QStringLiteral("N/A")},
          {keys::kProprietaire, QStringLiteral("Non assigné")}};
}

}  // namespace corvane::app
