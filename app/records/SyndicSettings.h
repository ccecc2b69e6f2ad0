#pragma once
// The managing agent's details as the record screens read them from the user profile document.

#include <qcoro/qcorotask.h>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

#include "platform/DocumentDatabase.h"

namespace corvane::app {

class SyndicSettings {
 public:
  SyndicSettings() = delete;

  struct Read {
    // Exactly syndicName, syndicAddress and syndicCity.
    QVariantMap settings;
    // The error's text when the profile could not be read (settings are then the defaults).
    std::optional<QString> failure;
  };

  // "Syndic", "" and "Tanger": the details of a user who has stored none.
  static QVariantMap defaults();
  // The details held by a profile snapshot: each stored value, its default when the key is
  // absent or null (a stored empty text stays empty); the defaults when the document is missing.
  static QVariantMap fromProfile(const platform::DocumentSnapshot& profile);

  // Reads the profile of `userId` afresh. Never fails: when the read fails (an empty user id
  // included) it prints "Error loading syndic settings: " and the error's text on the console
  // and answers the defaults with the failure. Await it on the thread that started it.
  static QCoro::Task<Read> read(std::shared_ptr<platform::DocumentDatabase> database,
                                QString userId);
};

}  // namespace corvane::app
