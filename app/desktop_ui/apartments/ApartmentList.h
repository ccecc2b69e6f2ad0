#pragma once
// The apartments grid's order and search, without pixels.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace corvane::app {

class ApartmentList {
 public:
  ApartmentList() = delete;

  // Floor, then number, each read from its text form as a decimal integer (absent, null or not
  // an integer: 0), compared as numbers. Records with equal floor and number keep their order.
  static void sort(QList<QVariantMap>& apartments);
  // What the search looks into, in this order: numero, etage, proprietaire and surface, each by
  // its text form (absent or null: empty). The search lower-cases them and the query alike (the
  // query is not trimmed; no accent folding).
  static QStringList searchedTexts(const QVariantMap& apartment);
};

}  // namespace corvane::app
