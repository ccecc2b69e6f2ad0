#pragma once
// What a client's live queries and documents received from the document database.

#include <QtGlobal>

namespace corvane::platform::cloud {

struct ListenStatistics {
  // Documents the service sent. Google's emulator sends a target's whole result again after
  // each change, which the service itself does not.
  quint64 documentsReceived = 0;
  // Documents new to a target or changed since it held them, per target: the reads the
  // service bills.
  quint64 documentsChanged = 0;
  quint64 bytesReceived = 0;  // the responses' size as encoded, before the wire's compression
};

}  // namespace corvane::platform::cloud
