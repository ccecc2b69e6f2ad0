#pragma once
// The user profile document of the collection `users` (id = the authentication user id), as a
// sign-in makes sure it exists. UI thread only.

#include <qcoro/qcorotask.h>
#include <QString>
#include <QVariantMap>

#include "platform/Authentication.h"

namespace corvane::app {

class UserProfileDocument {
 public:
  UserProfileDocument() = delete;

  struct Ensured {
    QVariantMap profile;  // the document's data, or the map just written
    bool created = false;
  };

  // The whole new document: `email`, `fullName`, `createdAt` (the server-timestamp marker).
  static QVariantMap newProfile(const QString& email, const QString& fullName);

  // Reads the profile of `user`; when there is none, writes newProfile(user.email, fullName) as
  // the whole document and answers that map. An existing profile is never written. Failures of
  // the read or the write come out as the database's CloudError.
  static QCoro::Task<Ensured> ensure(const platform::AuthUser& user, const QString& fullName);
};

}  // namespace corvane::app
