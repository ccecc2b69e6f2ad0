#pragma once
// Why the database file could not open, found by looking at the folder and the file without
// changing either: the file is opened read-only and immutable, nothing is created.

#include <QString>
#include <QtGlobal>

#include "platform/CloudError.h"
#include "platform/StoreOpenFailure.h"

namespace corvane::platform::local {

struct StoreFileFacts {
  bool folderExists = false;
  bool folderWritable = false;
  bool fileExists = false;
  bool fileWritable = false;
  bool fileReadsAsDatabase = false;  // also true for an empty file, which becomes a new database
  qint64 freeBytes = -1;             // room left on the file's disk; -1 when unknown
};

// Looks at `databaseFile` and its folder. Never writes.
StoreFileFacts inspectStoreFile(const QString& databaseFile);

// The cause, from the facts and the error that the opening failed with.
StoreOpenFailure diagnoseStoreOpenFailure(const QString& databaseFile, const StoreFileFacts& facts,
                                          const CloudError& error);

// The failure of opening the database, with its diagnosis.
class StoreOpenError : public CloudError {
 public:
  StoreOpenError(const CloudError& error, StoreOpenFailure failure);
  const StoreOpenFailure& failure() const { return failure_; }
  void raise() const override { throw *this; }
  StoreOpenError* clone() const override { return new StoreOpenError(*this); }

 private:
  StoreOpenFailure failure_;
};

}  // namespace corvane::platform::local
