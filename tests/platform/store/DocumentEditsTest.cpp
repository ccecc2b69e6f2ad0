/*
 * Pins down the three ways DocumentEdits combines documents: merged descends into keys that hold
 * maps on both sides, updated replaces each top-level key whole, and withServerTime puts a commit
 * time in place of every serverTimestamp marker, at any depth inside maps and lists.
 */
#include "DocumentEdits.h"

#include <gtest/gtest.h>

namespace corvane::platform::local {
namespace {

TEST(DocumentEditsTest, MergeGoesIntoNestedMapsAndKeepsTheirOtherKeys) {
  const QVariantMap stored{{"a", QVariantMap{{"x", 1}, {"y", QVariantMap{{"p", 1}, {"q", 2}}}}},
                           {"b", 1}};
  // Traced: a.y.q becomes 3, a.y.p and a.x stay, a.z is added and b is untouched.
  const QVariantMap changes{{"a", QVariantMap{{"y", QVariantMap{{"q", 3}}}, {"z", 4}}}};
  const QVariantMap expected{
      {"a", QVariantMap{{"x", 1}, {"y", QVariantMap{{"p", 1}, {"q", 3}}}, {"z", 4}}}, {"b", 1}};
  EXPECT_EQ(DocumentEdits::merged(stored, changes), expected);
}

TEST(DocumentEditsTest, MergeReplacesAValueThatIsNotAMapOnBothSides) {
  const QVariantMap stored{{"a", QVariantMap{{"x", 1}}}, {"b", QVariantList{1}}};
  const QVariantMap changes{{"a", 5}, {"b", QVariantMap{{"k", 1}}}};
  // A map meeting 5 and a list meeting a map are both replaced, so the result equals the changes.
  EXPECT_EQ(DocumentEdits::merged(stored, changes), changes);
}

TEST(DocumentEditsTest, MergeWritesEqualNumbersWithTheirOwnType) {
  const QVariantMap stored{{"a", 1.0}, {"b", QStringLiteral("x")}, {"m", QVariantMap{{"k", 1.0}}}};
  // 1 and 1.0 compare equal, yet the result must carry the int type of the changes, at top level
  // and nested.
  const QVariantMap changes{{"a", 1}, {"b", QStringLiteral("x")}, {"m", QVariantMap{{"k", 1}}}};
  const QVariantMap result = DocumentEdits::merged(stored, changes);
  EXPECT_EQ(result.value("a").metaType(), QMetaType::fromType<int>());
  EXPECT_EQ(result.value("m").toMap().value("k").metaType(), QMetaType::fromType<int>());
  EXPECT_EQ(result.value("b"), QStringLiteral("x"));
  // Merging the same changes again leaves the result unchanged.
  EXPECT_EQ(DocumentEdits::merged(result, changes), result);
}

TEST(DocumentEditsTest, UpdateReplacesTopLevelKeysWhole) {
  const QVariantMap stored{{"a", QVariantMap{{"x", 1}, {"y", 2}}}, {"b", 1}};
  const QVariantMap expected{{"a", QVariantMap{{"y", 3}}}, {"b", 1}};
  // a is replaced whole, so its x is dropped rather than merged.
  EXPECT_EQ(DocumentEdits::updated(stored, {{"a", QVariantMap{{"y", 3}}}}), expected);
}

TEST(DocumentEditsTest, ServerTimeReplacesEveryMarker) {
  const Timestamp commit{100, 5000};
  const QVariant time = QVariant::fromValue(commit);
  const QVariantMap document{{"t", serverTimestamp()},
                             {"m", QVariantMap{{"t", serverTimestamp()}, {"k", 1}}},
                             {"l", QVariantList{serverTimestamp(), 2}}};
  const QVariantMap expected{
      {"t", time}, {"m", QVariantMap{{"t", time}, {"k", 1}}}, {"l", QVariantList{time, 2}}};
  EXPECT_EQ(DocumentEdits::withServerTime(document, commit), expected);
}

}  // namespace
}  // namespace corvane::platform::local
