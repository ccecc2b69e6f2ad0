#include "platform/ValueOrder.h"

#include <gtest/gtest.h>

#include "platform/Value.h"

namespace corvane::platform {
namespace {

TEST(ValueOrderTest, OrdersAcrossTypesAsTheCloudServiceDoes) {
  // Each value orders strictly before the next.
  const QVariantList ascending{
      QVariant(),
      false,
      true,
      -5,
      2.5,
      3,
      QVariant::fromValue(Timestamp{10, 0}),
      QVariant::fromValue(Timestamp{10, 1}),
      QString(),
      QStringLiteral("B"),
      QStringLiteral("a"),
      QStringLiteral("é"),
      QString(QChar(0xE000)),  // UTF-8 puts it before the characters above U+FFFF
      QString::fromUcs4(U"\U00010000"),
      QVariantList{},
      QVariantList{1},
      QVariantList{1, 2},
      QVariantMap{},
      QVariantMap{{"a", 1}},
  };
  for (qsizetype i = 0; i + 1 < ascending.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(ValueOrder::compare(ascending.at(i), ascending.at(i + 1)), 0);
    EXPECT_GT(ValueOrder::compare(ascending.at(i + 1), ascending.at(i)), 0);
  }
}

TEST(ValueOrderTest, IntegersAndDoublesCompareAsNumbers) {
  EXPECT_TRUE(ValueOrder::equal(2, 2.0));
  EXPECT_TRUE(ValueOrder::equal(qint64(2025), 2025.0));
  EXPECT_FALSE(ValueOrder::equal(2025, QStringLiteral("2025")));
  EXPECT_FALSE(ValueOrder::equal(1, true));
  // Beyond 2^53 a double cannot tell these integers apart, but the comparison still can.
  EXPECT_LT(ValueOrder::compare(qint64(9007199254740992), qint64(9007199254740993)), 0);
  EXPECT_LT(ValueOrder::compare(9007199254740992.0, qint64(9007199254740993)), 0);
}

}  // namespace
}  // namespace corvane::platform
