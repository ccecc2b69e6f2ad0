#include "SqliteConnection.h"

#include <QFile>

#include <thread>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::platform::local {

namespace {

// Another connection (this process or another one) may hold the write lock for a while.
constexpr std::chrono::milliseconds kBusyTimeout{5000};
// Between two tries of a step of the opening that another opening kept busy.
constexpr std::chrono::milliseconds kBusyPause{10};

// The database holds every record and password hash: only its owner may read it. SQLite gives
// its journal files the mode of the database file, so making that one private is enough.
void createPrivately(const QString& file) {
  const int created =
      ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (created >= 0) ::close(created);
}

// Files made by an older version were open to other users; only the mode bits change.
void closeToOthers(const QString& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const QByteArray path = QFile::encodeName(file) + suffix;
    struct stat status {};
    if (::stat(path.constData(), &status) == 0 && (status.st_mode & 077))
      ::chmod(path.constData(), status.st_mode & 0700);
  }
}

}  // namespace

SqliteConnection::SqliteConnection(const QString& file) {
  createPrivately(file);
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
