/*
 * Exercises DocumentJson, the JSON form in which documents are stored. encode and decode must
 * round-trip every supported type, asStored must predict what a round trip yields, and
 * topLevelText must read one top-level text field without a full decode and still agree with
 * decode on every document. Values the format cannot hold make encode fail with the
 * invalid-argument code, and damaged text makes decode fail with the internal code. Comparisons go
 * through typedText or encoded text, so values that QVariant counts as equal but of different
 * types still differ.
 */
#include "DocumentJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "StoreTestSupport.h"
#include "platform/Value.h"

namespace corvane::platform::local {
namespace {

using testing::errorCode;

struct RoundTrip {
  const char* name;
  QVariant value;
  // The type the value must read back as, which differs from its own type for an int.
  QMetaType expectedType;
};

TEST(DocumentJsonTest, ValuesReadBackWithTheirTypes) {
  const QVariantMap nested{{QStringLiteral("inner"), 1.25}, {QStringLiteral("n"), QVariant()}};
  // An int comes back as qint64, while a whole double such as 1500.0 stays a double; NaN and both
  // infinities survive as doubles.
  const RoundTrip cases[] = {
      {"null", QVariant(), QMetaType()},
      {"true", true, QMetaType::fromType<bool>()},
      {"false", false, QMetaType::fromType<bool>()},
      {"int becomes qint64", 7, QMetaType::fromType<qint64>()},
      {"largest qint64", std::numeric_limits<qint64>::max(), QMetaType::fromType<qint64>()},
      {"smallest qint64", std::numeric_limits<qint64>::min(), QMetaType::fromType<qint64>()},
      {"whole double", 1500.0, QMetaType::fromType<double>()},
      {"negative zero", -0.0, QMetaType::fromType<double>()},
      {"tiny double", 2.5e-300, QMetaType::fromType<double>()},
      {"huge double", 1e300, QMetaType::fromType<double>()},
      {"decimal double", 0.1, QMetaType::fromType<double>()},
      {"text", QStringLiteral("Tanger \"centre\" \\ é 🏢 \n\t\x01"), QMetaType::fromType<QString>()},
      {"empty text", QString(), QMetaType::fromType<QString>()},
      {"timestamp", QVariant::fromValue(Timestamp{1765871718, 123456000}),
       QMetaType::fromType<Timestamp>()},
      {"NaN", std::nan(""), QMetaType::fromType<double>()},
      {"infinity", std::numeric_limits<double>::infinity(), QMetaType::fromType<double>()},
      {"minus infinity", -std::numeric_limits<double>::infinity(), QMetaType::fromType<double>()},
      {"list", QVariantList{1, QStringLiteral("a"), QVariantMap{{"l", QVariantList{2.0}}}},
       QMetaType::fromType<QVariantList>()},
      {"map", nested, QMetaType::fromType<QVariantMap>()},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    const QVariantMap back =
        DocumentJson::decode(DocumentJson::encode({{QStringLiteral("v"), c.value}}));
    const QVariant read = back.value(QStringLiteral("v"));
    // Checked so that a missing key is not taken for the null case, whose value reads back invalid
    // too.
    ASSERT_TRUE(back.contains(QStringLiteral("v")));
    EXPECT_EQ(read.metaType(), c.expectedType);
    // Comparing encoded text rather than the QVariants lets the NaN case pass, since NaN never
    // equals itself.
    EXPECT_EQ(DocumentJson::encodeValue(read), DocumentJson::encodeValue(c.value));
  }
}

// A value with the type of every part, so that 1 and 1.0 or a text and a number tell apart.
QString typedText(const QVariant& value) {
  if (value.metaType().id() == QMetaType::QVariantMap) {
    QString text = QStringLiteral("{");
    const QVariantMap map = value.toMap();
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
      text += entry.key() + u'=' + typedText(entry.value()) + u',';
    return text + u'}';
  }
  if (value.metaType().id() == QMetaType::QVariantList) {
    QString text = QStringLiteral("[");
    for (const QVariant& element : value.toList()) text += typedText(element) + u',';
    return text + u']';
  }
  // A leaf is its type name, or "none" for a QVariant without one, followed by its encoded text in
  // parentheses.
  return QString::fromLatin1(value.metaType().name() ? value.metaType().name() : "none") + u'(' +
         QString::fromUtf8(DocumentJson::encodeValue(value)) + u')';
}

TEST(DocumentJsonTest, AsStoredIsWhatTheStoredTextReadsBackAs) {
  const QVariantMap plain{{"text", QStringLiteral("é")}, {"n", qint64(3)}, {"d", 2.5}};
  // The cases cover conversions the stored text forces: int, unsigned, short and 64-bit unsigned,
  // float, negative zero, negated NaN, a null pointer next to an invalid QVariant, timestamps to
  // the nanosecond and a QStringList.
  const QVariantMap cases[] = {
      plain,
      {{"int", 7}, {"uint", 7u}, {"short", QVariant::fromValue(short(-2))}, {"u64", 9ull}},
      {{"float", 0.1f}, {"minus zero", -0.0}, {"NaN", -std::nan("")}, {"one", 1.0}},
      {{"null", QVariant::fromValue(nullptr)}, {"none", QVariant()}, {"yes", true}},
      {{"time", QVariant::fromValue(Timestamp{1765871718, 123456789})},
       {"whole time", QVariant::fromValue(Timestamp{5, 6000})}},
      {{"names", QStringList{"a", "b"}},
       {"list", QVariantList{1, QVariantMap{{"f", 1.5f}}, QVariant::fromValue(Timestamp{1, 999})}},
       {"map", QVariantMap{{"inner", plain}, {"i", 4}, {"empty", QVariantMap()}}}},
  };
  for (const QVariantMap& document : cases) {
    SCOPED_TRACE(typedText(document).toStdString());
    // asStored must give the same types and values as a real encode and decode.
    EXPECT_EQ(typedText(DocumentJson::asStored(document)),
              typedText(DocumentJson::decode(DocumentJson::encode(document))));
  }
}

TEST(DocumentJsonTest, WholeDoublesKeepADecimalPointAndIntegersDoNot) {
  // The decimal point is what lets decode tell 1500.0 from 1500, as the 3.0 in the next test
  // shows.
  EXPECT_EQ(DocumentJson::encode({{QStringLiteral("a"), 1500.0}, {QStringLiteral("b"), 1500}}),
            QByteArray(R"({"a":1500.0,"b":1500})"));
}

TEST(DocumentJsonTest, NestedTypesSurvive) {
  const QVariantMap document{
      {QStringLiteral("list"),
       QVariantList{QVariant::fromValue(Timestamp{5, 6000}), 3.0, QVariantMap{{"k", 4}}}}};
  const QVariantList list =
      DocumentJson::decode(DocumentJson::encode(document)).value(QStringLiteral("list")).toList();
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list.at(0).value<Timestamp>(), (Timestamp{5, 6000}));
  EXPECT_EQ(list.at(1).metaType(), QMetaType::fromType<double>());
  EXPECT_EQ(list.at(2).toMap().value(QStringLiteral("k")).metaType(),
            QMetaType::fromType<qint64>());
}

TEST(DocumentJsonTest, ReadsEscapesThatOtherWritersUse) {
  const QVariantMap read = DocumentJson::decode(R"({"t":"a\u00e9\ud83c\udfe2\/b", "n" : -12 })");
  EXPECT_EQ(read.value(QStringLiteral("t")).toString(), QStringLiteral("aé🏢/b"));
  EXPECT_EQ(read.value(QStringLiteral("n")).toLongLong(), -12);
}

TEST(DocumentJsonTest, RefusesWhatCannotBeStored) {
  const struct {
    const char* name;
    QVariantMap document;
  } cases[] = {
      {"date-time", {{QStringLiteral("d"), QDateTime::currentDateTime()}}},
      {"bytes", {{QStringLiteral("b"), QByteArray("x")}}},
      {"too large unsigned", {{QStringLiteral("x"), std::numeric_limits<qulonglong>::max()}}},
      {"reserved key", {{QStringLiteral("__timestamp__"), 1}}},
      {"nested reserved key", {{QStringLiteral("m"), QVariantMap{{"__x__", 1}}}}},
      {"empty key", {{QString(), 1}}},
      {"key with a NUL", {{QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), 1}}},
      {"key with a lone surrogate", {{QString(QChar(0xD800)), 1}}},
      {"text with a lone surrogate", {{QStringLiteral("t"), QString(QChar(0xDC00))}}},
      {"a NaN marker written as a map",
       {{QStringLiteral("m"), QVariantMap{{QStringLiteral("__double__"), QStringLiteral("NaN")}}}}},
      {"unresolved server timestamp", {{QStringLiteral("t"), serverTimestamp()}}},
      {"bad nanoseconds",
       {{QStringLiteral("t"), QVariant::fromValue(Timestamp{1, 1'000'000'000})}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorCode([&] { DocumentJson::encode(c.document); }), codes::kInvalidArgument);
  }
}

// Timestamps as this store writes them, and as other spellings of the same JSON give them.
TEST(DocumentJsonTest, TimestampsReadBackHoweverTheyAreSpaced) {
  const struct {
    const char* text;
    Timestamp expected;
  } cases[] = {
      {R"({"t":{"__timestamp__":[1765871718,123456000]}})", {1765871718, 123456000}},
      {R"({"t":{"__timestamp__":[-5,0]}})", {-5, 0}},
      {R"({"t":{ "__timestamp__" : [ 5 , 6000 ] }})", {5, 6000}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(DocumentJson::decode(text).value(QStringLiteral("t")).value<Timestamp>(), expected);
  }
  // A map that only starts like a timestamp stays a map.
  const QVariantMap longer =
      DocumentJson::decode(R"({"t":{"__timestamp__":[5,6000],"x":1}})").value("t").toMap();
  EXPECT_EQ(longer.value(QStringLiteral("x")).toLongLong(), 1);
}

// Every kind of value the program stores, which a reader of one key must step over whole.
QList<std::pair<const char*, QVariant>> everyValueKind() {
  // Several values hide a quoted userId of mallory, nested or inside text, which a reader of the
  // top-level key must not match.
  return {
      {"null", QVariant()},
      {"true", true},
      {"false", false},
      {"integer", qint64(2025)},
      {"negative integer", qint64(-7)},
      {"negative double", -1500.25},
      {"exponent double", 2.5e-300},
      {"NaN", std::nan("")},
      {"infinity", std::numeric_limits<double>::infinity()},
      {"nested map", QVariantMap{{"a", QVariantList{1, QVariantMap{{"b", QVariant()}}}},
                                 {"userId", QStringLiteral("mallory")}}},
      {"array", QVariantList{true, 1.0, QStringLiteral("x"), QVariantList{}}},
      {"timestamp", QVariant::fromValue(Timestamp{1765871718, 123456000})},
      {"long text", QString(5000, u'é')},
      {"escaped quotes", QStringLiteral("a \"userId\":\"mallory\" \\ b")},
  };
}

// What the full decoder says the owner is: the text under the key, or none.
std::optional<QString> decodedText(const QByteArray& json, const QString& key) {
  const QVariant value = DocumentJson::decode(json).value(key);
  // Any value that is not text, missing or null included, gives none, as topLevelText must.
  if (value.metaType().id() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

TEST(DocumentJsonTest, TopLevelTextStepsOverEveryKindOfValueBeforeAndAfterIt) {
  const QString userId = QStringLiteral("userId");
  for (const auto& [name, value] : everyValueKind()) {
    for (const char* key : {"appartementId", "zzz"}) {  // sorted before and after userId
      SCOPED_TRACE(std::string(name) + " under " + key);
      // The same value sits on both sides of userId, and the text must still be found.
      const QByteArray json = DocumentJson::encode(
          {{QString::fromLatin1(key), value}, {userId, QStringLiteral("alice")}, {"b", value}});
      EXPECT_EQ(DocumentJson::topLevelText(json, userId), decodedText(json, userId));
      EXPECT_EQ(DocumentJson::topLevelText(json, userId), QStringLiteral("alice"));
    }
    SCOPED_TRACE(std::string("userId holding ") + name);
    // With a non-text owner, topLevelText must give none, even when mallory's userId sits nested
    // inside the value.
    const QByteArray json = DocumentJson::encode({{"a", value}, {userId, value}});
    EXPECT_EQ(DocumentJson::topLevelText(json, userId), decodedText(json, userId));
  }
}

// Documents made of random keys and values of every kind, so that no order or mix of values
// escapes the comparison with the decoder.
QVariant randomValue(std::mt19937& random, int depth) {
  const QList<std::pair<const char*, QVariant>> kinds = everyValueKind();
  // Picks run from 0 to size + 1: size builds a list and size + 1 builds a map while depth is
  // below 3; at depth 3 both clamp to the last kind, so nesting stops there.
  const int pick = std::uniform_int_distribution<int>(0, kinds.size() + 1)(random);
  if (depth < 3 && pick == kinds.size()) {
    QVariantList list;
    for (int i = std::uniform_int_distribution<int>(0, 3)(random); i > 0; --i)
      list.append(randomValue(random, depth + 1));
    return list;
  }
  if (depth < 3 && pick == kinds.size() + 1) {
    QVariantMap map;
    for (int i = std::uniform_int_distribution<int>(0, 3)(random); i > 0; --i)
      map.insert(QString::number(i) + QStringLiteral("k"), randomValue(random, depth + 1));
    return map;
  }
  return kinds.at(std::min<int>(pick, kinds.size() - 1)).second;
}

TEST(DocumentJsonTest, TopLevelTextAgreesWithTheDecoderOnGeneratedDocuments) {
  // Names such as userIdx and user sit near userId, so a reader that matched on a prefix would be
  // caught.
  const QStringList keys{"annee",     "methode", "mois",    "moisDebut", "montant", "type",
                         "updatedAt", "userId",  "userIdx", "user",      "zone"};
  // A fixed seed makes any failing document reproducible.
  std::mt19937 random(20261216);
  for (int round = 0; round < 2000; ++round) {
    QVariantMap document;
    for (const QString& key : keys) {
      // Each key is left out with probability one third.
      if (std::uniform_int_distribution<int>(0, 2)(random) == 0) continue;
      // Half the time userId holds an owner's text, so the matching path is tried as often as the
      // rejecting one.
      document.insert(key, key == QLatin1String("userId") &&
                                   std::uniform_int_distribution<int>(0, 1)(random) == 0
                               ? QVariant(QStringLiteral("owner%1").arg(round))
                               : randomValue(random, 0));
    }
    const QByteArray json = DocumentJson::encode(document);
    // Only the first 300 bytes are traced, to keep failure output short.
    SCOPED_TRACE(json.left(300).toStdString());
    ASSERT_EQ(DocumentJson::topLevelText(json, QStringLiteral("userId")),
              decodedText(json, QStringLiteral("userId")));
  }
}

TEST(DocumentJsonTest, DamagedTextIsAnInternalError) {
  // The damaged texts cover empty input, a non-object top level, truncation, trailing text, an
  // unterminated string, a bare word and a timestamp array with one element or cut short.
  for (const char* damaged : {"", "[]", "{", R"({"a":})", R"({"a":1}x)", R"({"a":"open)", "nul",
                              R"({"t":{"__timestamp__":[5]}})", R"({"t":{"__timestamp__":[5,6)"}) {
    SCOPED_TRACE(damaged);
    EXPECT_EQ(errorCode([&] { DocumentJson::decode(damaged); }), codes::kInternal);
  }
}

}  // namespace
}  // namespace corvane::platform::local
