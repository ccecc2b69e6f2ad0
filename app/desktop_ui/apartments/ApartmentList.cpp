/*
 * Orders apartments by floor, then number, both read as integers, and lists the texts that the
 * grid's search looks into. Both read values through their text form, so a value stored as text or
 * as a number sorts and searches the same way.
 */
#include "desktop_ui/apartments/ApartmentList.h"

#include <algorithm>
#include <utility>

#include "platform/Value.h"
#include "records/RecordNames.h"

namespace corvane::app {

namespace {

int integerOf(const QVariant& value) {
  bool isInteger = false;
  // Parsed in base 10, and a failed parse counts as 0: "3" gives 3, while "3B" and an empty text
  // both give 0. Such apartments sort before floor 1.
  const int parsed = platform::textForm(value).toInt(&isInteger, 10);
  return isInteger ? parsed : 0;
}

std::pair<int, int> floorThenNumber(const QVariantMap& apartment) {
  return {integerOf(apartment.value(keys::kEtage)), integerOf(apartment.value(keys::kNumero))};
}

}  // namespace

void ApartmentList::sort(QList<QVariantMap>& apartments) {
  // Integer pairs compared with < make a strict weak order, as std::stable_sort needs.
  std::stable_sort(apartments.begin(), apartments.end(),
                   [](const QVariantMap& left, const QVariantMap& right) {
                     return floorThenNumber(left) < floorThenNumber(right);
                   });
}

QStringList ApartmentList::searchedTexts(const QVariantMap& apartment) {
  QStringList texts;
  for (const QString& key : {keys::kNumero, keys::kEtage, keys::kProprietaire, keys::kSurface})
    texts.append(platform::textForm(apartment.value(key)));
  return texts;
}

}  // namespace corvane::app
