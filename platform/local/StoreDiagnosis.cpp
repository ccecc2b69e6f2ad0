#include "local/StoreDiagnosis.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <QUrl>

#include <sqlite3.h>

namespace corvane::platform::local {

namespace {

// Below this, SQLite cannot be counted on to write its journal and first pages.
constexpr qint64 kTooLittleRoom = 1024 * 1024;

int firstRowIsOk(void* ok, int columns, char** values, char**) {
  *static_cast<bool*>(ok) = columns == 1 && values[0] && qstrcmp(values[0], "ok") == 0;
  return 1;  // one row is enough
}

// Immutable: SQLite takes no lock, reads no journal and creates no side file. The check reads
// every page, which only a start that already failed pays for.
bool readsAsDatabase(const QString& file) {
  const QByteArray uri = QUrl::fromLocalFile(file).toEncoded() + "?immutable=1";
  sqlite3* db = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    sqlite3_exec(db, "PRAGMA quick_check(1)", firstRowIsOk, &ok, nullptr);
  }
  sqlite3_close(db);
  return ok;
}

}  // namespace

StoreFileFacts inspectStoreFile(const QString& databaseFile) {
  const QFileInfo file(databaseFile);
  const QFileInfo folder(file.path());
  StoreFileFacts facts;
  facts.folderExists = folder.isDir();
  if (!facts.folderExists) return facts;
  facts.folderWritable = folder.isWritable();
  facts.freeBytes = QStorageInfo(folder.filePath()).bytesAvailable();
  facts.fileExists = file.exists();
  if (!facts.fileExists) return facts;
  facts.fileWritable = file.isWritable();
  facts.fileReadsAsDatabase = file.size() == 0 || readsAsDatabase(databaseFile);
  return facts;
}

StoreOpenFailure diagnoseStoreOpenFailure(const QString& databaseFile, const StoreFileFacts& facts,
                                          const CloudError& error) {
  using Cause = StoreOpenFailure::Cause;
  const QString detail = error.toString();
  if (!facts.folderExists) return {Cause::MissingFolder, QFileInfo(databaseFile).path(), detail};
  if (facts.fileExists && !facts.fileReadsAsDatabase) return {Cause::Damaged, databaseFile, detail};
  if (!facts.folderWritable || (facts.fileExists && !facts.fileWritable))
    return {Cause::Unwritable, databaseFile, detail};
  const bool noRoom = error.code() == QLatin1String(codes::kResourceExhausted) ||
                      (facts.freeBytes >= 0 && facts.freeBytes < kTooLittleRoom);
  if (noRoom) return {Cause::DiskFull, databaseFile, detail};
  return {Cause::Other, databaseFile, detail};
}

StoreOpenError::StoreOpenError(const CloudError& error, StoreOpenFailure failure)
    : CloudError(error), failure_(std::move(failure)) {}

}  // namespace corvane::platform::local
