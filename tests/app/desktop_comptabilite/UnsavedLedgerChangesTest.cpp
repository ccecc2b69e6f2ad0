/*
 * Checks that UnsavedLedgerChanges keeps pending edits as batches: setEntry fills one key of a map
 * field, setField replaces a whole field, batch() takes everything pending, and stored() with an
 * earlier batch clears only what has not changed since that batch was taken.
 */
#include <gtest/gtest.h>

#include "desktop_comptabilite/ledger/UnsavedLedgerChanges.h"

namespace corvane::app {
namespace {

TEST(UnsavedLedgerChangesTest, ABatchThatLandsLeavesWhatChangedAfterItWasTaken) {
  UnsavedLedgerChanges changes;
  changes.setEntry("montantMap", "2025|03 Mars|Divers", "4");
  changes.setEntry("montantMap", "2025|03 Mars|SOLDE_PRECEDENT", "-4.0");
  changes.setField("customChargesCategories", QVariantList{"Jardin"});
  const UnsavedLedgerChanges::Batch first = changes.batch();
  EXPECT_EQ(first.fields,
            (QVariantMap{{"montantMap", QVariantMap{{"2025|03 Mars|Divers", "4"},
                                                    {"2025|03 Mars|SOLDE_PRECEDENT", "-4.0"}}},
                         {"customChargesCategories", QVariantList{"Jardin"}}}));

  // Typed while the first write is on its way.
  changes.setEntry("montantMap", "2025|03 Mars|Divers", "44");
  changes.setEntry("descriptionMap", "2025|03 Mars|Divers", "Ampoules");
  const UnsavedLedgerChanges::Batch second = changes.batch();
  // The first batch lands after the second was taken: Divers keeps its newer "44" and the
  // description stays, while the balance entry and the category list, unchanged since, are
  // dropped.
  changes.stored(first);
  EXPECT_EQ(changes.batch().fields,
            (QVariantMap{{"montantMap", QVariantMap{{"2025|03 Mars|Divers", "44"}}},
                         {"descriptionMap", QVariantMap{{"2025|03 Mars|Divers", "Ampoules"}}}}));
  changes.stored(second);
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_TRUE(changes.batch().fields.isEmpty());
}

}  // namespace
}  // namespace corvane::app
