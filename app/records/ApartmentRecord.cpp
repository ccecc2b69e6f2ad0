/*
 * Builds the maps an apartment is stored as. formFields trims the two required texts and turns
 * blank optional ones into null; asAdded adds the owner id and creation text, and asModified adds
 * the update text. fieldsOf goes the other way and gives the form the text form of each stored
 * value. hasRequiredFields is the check made before either map is written.
 */
#include "records/ApartmentRecord.h"

#include "records/RecordDate.h"
#include "records/RecordNames.h"

namespace corvane::app {

namespace {

// numero and etage stay trimmed text even when empty, and only the six optional fields become
// null. A blank required field would therefore be stored as empty text, which is why the form is
// checked first.
QVariantMap formFields(const ApartmentFields& fields) {
  return {{keys::kNumero, fields.numero.trimmed()},
          {keys::kEtage, fields.etage.trimmed()},
          {keys::kSurface, ApartmentRecord::optionalText(fields.surface)},
          {keys::kProprietaire, ApartmentRecord::optionalText(fields.proprietaire)},
          {keys::kTelephone, ApartmentRecord::optionalText(fields.telephone)},
          {keys::kEmail, ApartmentRecord::optionalText(fields.email)},
          {keys::kCharges, ApartmentRecord::optionalText(fields.charges)},
          {keys::kNotes, ApartmentRecord::optionalText(fields.notes)}};
}

}  // namespace

bool ApartmentRecord::hasRequiredFields(const ApartmentFields& fields) {
  return !fields.numero.trimmed().isEmpty() && !fields.etage.trimmed().isEmpty();
}

QVariantMap ApartmentRecord::asAdded(const ApartmentFields& fields, const QString& userId,
                                     const platform::Timestamp& now) {
  QVariantMap record = formFields(fields);
  record.insert(keys::kUserId, userId);
  record.insert(keys::kCreatedAt, RecordDate::isoLocalText(now));
  return record;
}

QVariantMap ApartmentRecord::asModified(const ApartmentFields& fields,
                                        const platform::Timestamp& now) {
  QVariantMap changes = formFields(fields);
  changes.insert(keys::kUpdatedAt, RecordDate::isoLocalText(now));
  return changes;
}

ApartmentFields ApartmentRecord::fieldsOf(const QVariantMap& record) {
  // The braces fill ApartmentFields in declaration order, so this list must keep the struct's
  // member order.
  const auto text = [&record](const QString& key) { return platform::textForm(record.value(key)); };
  return {text(keys::kNumero),       text(keys::kEtage),     text(keys::kSurface),
          text(keys::kProprietaire), text(keys::kTelephone), text(keys::kEmail),
          text(keys::kCharges),      text(keys::kNotes)};
}

QVariant ApartmentRecord::optionalText(const QString& text) {
  const QString trimmed = text.trimmed();
  // Text made only of blanks, such as "   ", becomes null rather than an empty string.
  return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

}  // namespace corvane::app
