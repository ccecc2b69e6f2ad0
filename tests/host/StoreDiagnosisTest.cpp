/*
 * Checks diagnoseStoreOpenFailure on facts given by hand rather than gathered from a disk. Each
 * case pairs a set of file facts and an error code with the cause and path expected. The path
 * named is the database file unless the folder itself is missing. The detail reads the error code
 * in brackets followed by the error's message.
 */
#include "local/StoreDiagnosis.h"

#include <gtest/gtest.h>

#include <ostream>

namespace corvane::platform::local {
namespace {

using Cause = StoreOpenFailure::Cause;

constexpr const char* kFile = "/home/nadia/.local/share/Corvane/corvane.sqlite3";
// Ten times 2^30, far more room than any case should treat as full.
constexpr qint64 kRoom = 10LL * 1024 * 1024 * 1024;

// The causes that a test cannot bring about on a real disk here (tests run as root, whom no
// permission stops, on a disk with room): the diagnosis from what was seen.
struct Seen {
  const char* name;
  StoreFileFacts facts;
  const char* errorCode;
  Cause cause;
  const char* path;
};

void PrintTo(const Seen& seen, std::ostream* out) { *out << seen.name; }

class StoreDiagnosisTest : public ::testing::TestWithParam<Seen> {};

TEST_P(StoreDiagnosisTest, NamesTheCauseAndThePathConcerned) {
  const Seen& seen = GetParam();
  // Every case passes the same message, "disk I/O error", so only the facts and the code vary.
  const StoreOpenFailure failure = diagnoseStoreOpenFailure(
      QString::fromLatin1(kFile), seen.facts, CloudError(seen.errorCode, "disk I/O error"));
  EXPECT_EQ(failure.cause, seen.cause);
  EXPECT_EQ(failure.path, QString::fromLatin1(seen.path));
  // For example, code "unavailable" gives the detail "[unavailable] disk I/O error".
  EXPECT_EQ(failure.detail, QStringLiteral("[%1] disk I/O error").arg(seen.errorCode));
}

constexpr const char* kFolder = "/home/nadia/.local/share/Corvane";

// DiskFullSaysSQLite and NothingWrongToBeSeen have identical facts, so the code alone moves the
// cause from Other to DiskFull. NoRoomLeftOnTheDisk reaches DiskFull through its 4096 of room
// under an ordinary code. DamagedBeatsReadOnly differs from ReadOnlyFolderWithoutTheFile only in
// its third fact, which turns Unwritable into Damaged. NoFolder, with its first fact false and
// room -1, names the folder.
INSTANTIATE_TEST_SUITE_P(Facts, StoreDiagnosisTest,
                         ::testing::Values(Seen{"ReadOnlyFolderWithoutTheFile",
                                                {true, false, false, false, false, kRoom},
                                                "unavailable",
                                                Cause::Unwritable,
                                                kFile},
                                           Seen{"ReadOnlyFile",
                                                {true, true, true, false, true, kRoom},
                                                "unavailable",
                                                Cause::Unwritable,
                                                kFile},
                                           Seen{"DiskFullSaysSQLite",
                                                {true, true, true, true, true, kRoom},
                                                "resource-exhausted",
                                                Cause::DiskFull,
                                                kFile},
                                           Seen{"NoRoomLeftOnTheDisk",
                                                {true, true, false, false, false, 4096},
                                                "unavailable",
                                                Cause::DiskFull,
                                                kFile},
                                           Seen{"DamagedBeatsReadOnly",
                                                {true, false, true, false, false, kRoom},
                                                "unavailable",
                                                Cause::Damaged,
                                                kFile},
                                           Seen{"NoFolder",
                                                {false, false, false, false, false, -1},
                                                "unavailable",
                                                Cause::MissingFolder,
                                                kFolder},
                                           Seen{"NothingWrongToBeSeen",
                                                {true, true, true, true, true, kRoom},
                                                "internal",
                                                Cause::Other,
                                                kFile}),
                         [](const ::testing::TestParamInfo<Seen>& info) {
                           // Test names come from each case's name.
                           return info.param.name;
                         });

}  // namespace
}  // namespace corvane::platform::local
