// Plays another process on the same database file:
//   store_test_helper write <database> <collection> <id> <key> <text>
//     sets that one-key document and prints the commit's wall-clock time in microseconds;
//   store_test_helper burst <database> <count>
//     adds documents one after another and prints each id as soon as its write has completed;
//   store_test_helper start-on-cue <database> <id>
//     prints "ready", waits for a line on its input, then opens the accounts and the store as the
//     program does at start-up and sets the document race/<id>, so that several helpers can
//     open one new file at the same moment.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "local/LocalAuthentication.h"
#include "local/SqliteDocumentStore.h"

using corvane::platform::CloudError;
using corvane::platform::SetMode;
using corvane::platform::local::LocalAuthentication;
using corvane::platform::local::SqliteDocumentStore;

namespace {

int writeOne(const QStringList& arguments) {
  const auto store = SqliteDocumentStore::openUnrestricted(arguments.at(2));
  store
      ->set(arguments.at(3), arguments.at(4), {{arguments.at(5), arguments.at(6)}},
            SetMode::Replace)
      .waitForFinished();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::printf("%lld\n", static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
  std::fflush(stdout);
  return 0;
}

int burst(const QStringList& arguments) {
  const auto store = SqliteDocumentStore::openUnrestricted(arguments.at(2));
  const int count = arguments.at(3).toInt();
  for (int i = 0; i < count; ++i) {
    auto added = store->add(QStringLiteral("burst"), {{QStringLiteral("sequence"), i}});
    const QString id = added.result();
    std::printf("%s\n", id.toUtf8().constData());
    std::fflush(stdout);
  }
  return 0;
}

int startOnCue(const QStringList& arguments) {
  std::printf("ready\n");
  std::fflush(stdout);
  std::string cue;
  std::getline(std::cin, cue);
  const LocalAuthentication accounts(arguments.at(2));
  const auto store = SqliteDocumentStore::openUnrestricted(arguments.at(2));
  store
      ->set(QStringLiteral("race"), arguments.at(3), {{QStringLiteral("writer"), arguments.at(3)}},
            SetMode::Replace)
      .waitForFinished();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The tests read the lines as printed, without the "\r" that Windows' text mode adds.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  try {
    if (arguments.size() == 7 && arguments.at(1) == QLatin1String("write"))
      return writeOne(arguments);
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("burst")) return burst(arguments);
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("start-on-cue"))
      return startOnCue(arguments);
  } catch (const CloudError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
  std::fprintf(stderr, "usage: store_test_helper write|burst|start-on-cue ...\n");
  return 1;
}
