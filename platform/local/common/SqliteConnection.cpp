#include "SqliteConnection.h"

#include <thread>

#include <sqlite3.h>

#include "PrivateFiles.h"

namespace corvane::platform::local {

namespace {

// Another connection (this process or another one) may hold the write lock for a while.
constexpr std::chrono::milliseconds kBusyTimeout{5000};
// Between two tries of a step of the opening that another opening kept busy.
constexpr std::chrono::milliseconds kBusyPause{10};

// Files made by an older version were open to other users, their journal files too.
void closeToOthers(const QString& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) closeFileToOthers(file + QLatin1String(suffix));
}

}  // namespace

SqliteConnection::SqliteConnection(const QString& file) {
  createPrivateFile(file);
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(file.toUtf8().constData(), &db_, flags, nullptr);
  if (opened != SQLITE_OK) {
    const QString reason =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
    throw CloudError(codes::kUnavailable,
                     QStringLiteral("Cannot open the database %1: %2").arg(file, reason));
  }
  sqlite3_busy_timeout(db_, int(kBusyTimeout.count()));
  try {
    retryWhileBusy([this] {
      execute("PRAGMA journal_mode=WAL");
      execute("PRAGMA synchronous=NORMAL");
      execute("PRAGMA foreign_keys=ON");
    });
  } catch (const CloudError& error) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw CloudError(error.code() == QLatin1String(codes::kResourceExhausted)
                         ? error.code()
                         : QString::fromLatin1(codes::kUnavailable),
                     QStringLiteral("Cannot use the database %1: %2").arg(file, error.message()));
  }
  closeToOthers(file);
}

SqliteConnection::~SqliteConnection() {
  // Statements are finalized by their owners first; close_v2 tolerates any left over.
  sqlite3_close_v2(db_);
}

void SqliteConnection::execute(const char* sql) {
  char* message = nullptr;
  const int result = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (result == SQLITE_OK) return;
  const QString text =
      message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(result));
  sqlite3_free(message);
  throw SqliteError(result, text);
}

void SqliteConnection::retryWhileBusy(const std::function<void()>& step) {
  const auto deadline = std::chrono::steady_clock::now() + kBusyTimeout;
  for (;;) {
    try {
      step();
      return;
    } catch (const SqliteError& error) {
      if (!error.isBusy() || std::chrono::steady_clock::now() >= deadline) throw;
    }
    std::this_thread::sleep_for(kBusyPause);
  }
}

SqliteError SqliteConnection::failure(int resultCode, const QString& context) const {
  return SqliteError(resultCode,
                     QStringLiteral("%1: %2").arg(context, QString::fromUtf8(sqlite3_errmsg(db_))));
}

}  // namespace corvane::platform::local
