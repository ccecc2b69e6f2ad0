// What the cloud service refuses (invalid-argument, nothing written) and what it still accepts
// at each limit; the limits were checked against Google's emulator.
#include "DocumentDatabaseContract.h"

namespace corvane::platform::contract {
namespace {

// `levels` maps, one inside the other, around a number.
QVariant nestedMaps(int levels) {
  // Starting from the number 1, each pass wraps the value in a one-key map, so nestedMaps(2) is
  // {k: {k: 1}}.
  QVariant value = 1;
  for (int i = 0; i < levels; ++i) value = QVariantMap{{"k", value}};
  return value;
}

QVariant text(qsizetype bytes) { return QString(bytes, QLatin1Char('x')); }

// A document of c/docid whose size, as the cloud counts it, is `size` bytes: name 24, key "a"
// 2 + its text, key "b" 2 + its text, 32.
QVariantMap documentOfSize(qsizetype size) {
  const qsizetype first = 600'000;
  // Each character is one byte, so b gets what remains after 600062 counted bytes (24 + 2 + 600001
  // + 2 + 1 + 32); for 1,048,576 that is 448,514 characters.
  return {{"a", text(first)}, {"b", text(size - 24 - 2 - (first + 1) - 2 - 1 - 32)}};
}

// A Replace set of data into collection/id, with a name for the trace.
struct Write {
  const char* name;
  const char* collection;
  const char* id;
  QVariantMap data;
};

TEST_P(CloudLimits, WhatTheCloudRefusesIsInvalidAndWritesNothing) {
  const Write refused[] = {
      {"maps 21 deep", "c", "docid", {{"top", nestedMaps(21)}}},
      {"an array around 20 maps", "c", "docid", {{"top", QVariantList{nestedMaps(20)}}}},
      {"an array directly in an array", "c", "docid", {{"l", QVariantList{QVariantList{}}}}},
      {"a server timestamp in an array", "c", "docid", {{"l", QVariantList{serverTimestamp()}}}},
      {"a server timestamp in a map in an array",
       "c",
       "docid",
       {{"l", QVariantList{QVariantMap{{"at", serverTimestamp()}}}}}},
      {"a reserved id", "c", "__x__", {{"a", 1}}},
      {"a reserved collection", "__c__", "docid", {{"a", 1}}},
      {"text over 1,048,487 bytes", "c", "docid", {{"v", text(1'048'488)}}},
      {"a document over 1 MiB", "c", "docid", documentOfSize(1'048'577)},
  };
  for (const Write& write : refused) {
    SCOPED_TRACE(write.name);
    EXPECT_EQ(writeCode(admin().set(write.collection, write.id, write.data, SetMode::Replace)),
              codes::kInvalidArgument);
  }
  // No refused write left a document in c.
  EXPECT_EQ(idsOf(Query{"c", {}, {}}), QStringList{});
}

TEST_P(CloudLimits, WhatTheCloudStillAcceptsIsStored) {
  const Write accepted[] = {
      {"maps 20 deep", "c", "m20", {{"top", nestedMaps(20)}}},
      {"an array around 19 maps", "c", "a19", {{"top", QVariantList{nestedMaps(19)}}}},
      {"an array in a map in an array",
       "c",
       "ama",
       {{"l", QVariantList{QVariantMap{{"inner", QVariantList{1}}}}}}},
      {"an id of two underscores", "c", "__", {{"a", 1}}},
      {"text of 1,048,487 bytes", "c", "long", {{"v", text(1'048'487)}}},
      {"a document of 1 MiB", "c", "docid", documentOfSize(1'048'576)},
  };
  for (const Write& write : accepted) {
    SCOPED_TRACE(write.name);
    EXPECT_EQ(writeCode(admin().set(write.collection, write.id, write.data, SetMode::Replace)),
              "none");
    // Accepted data must read back unchanged, the 1 MiB document included.
    EXPECT_EQ(read(write.collection, write.id), write.data);
  }
}

TEST_P(CloudLimits, LimitsHoldForTheDocumentThatAMergeOrUpdateLeaves) {
  // The stored document is exactly at the 1 MiB limit, so the ten extra bytes below push the
  // result over it.
  const QVariantMap half = documentOfSize(1'048'576);
  await(admin().set("c", "docid", half, SetMode::Replace));
  const struct {
    const char* name;
    std::function<QFuture<void>()> write;
  } cases[] = {
      {"merge",
       [&] {
         return admin().set("c", "docid", {{"more", text(10)}}, SetMode::Merge);
       }},
      {"update",
       [&] {
         return admin().update("c", "docid", {{"more", text(10)}});
       }},
      {"deep merge",
       [&] {
         // The merged value alone is 21 maps deep, one over the depth limit.
         return admin().set("c", "docid", {{"deep", nestedMaps(21)}}, SetMode::Merge);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(writeCode(c.write()), codes::kInvalidArgument);
    // Each refused write leaves the document exactly as it was stored.
    EXPECT_EQ(read("c", "docid"), half);
  }
}

}  // namespace
}  // namespace corvane::platform::contract
