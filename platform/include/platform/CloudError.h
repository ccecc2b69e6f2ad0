#pragma once
// Errors of the cloud interfaces travel through QFuture as exceptions of these types.

#include <QException>
#include <QString>

namespace corvane::platform {

// Codes of the cloud service's list, as texts.
namespace codes {
inline constexpr const char* kPermissionDenied = "permission-denied";
inline constexpr const char* kNotFound = "not-found";
inline constexpr const char* kUnavailable = "unavailable";
inline constexpr const char* kAlreadyExists = "already-exists";
inline constexpr const char* kFailedPrecondition = "failed-precondition";
inline constexpr const char* kCancelled = "cancelled";
inline constexpr const char* kDeadlineExceeded = "deadline-exceeded";
inline constexpr const char* kAborted = "aborted";
inline constexpr const char* kInternal = "internal";
inline constexpr const char* kResourceExhausted = "resource-exhausted";
inline constexpr const char* kUnauthenticated = "unauthenticated";
inline constexpr const char* kInvalidArgument = "invalid-argument";
}  // namespace codes

// A failure reported by a cloud service: a code and an optional message.
class CloudError : public QException {
 public:
  CloudError(QString code, QString message = {});

  const QString& code() const { return code_; }
  const QString& message() const { return message_; }
  // "[code] message", the error's text as the screens print it after a prefix.
  QString toString() const;

  const char* what() const noexcept override { return what_.constData(); }
  void raise() const override { throw *this; }
  CloudError* clone() const override { return new CloudError(*this); }

 private:
  QString code_;
  QString message_;
  QByteArray what_;
};

// A failure of the authentication service; its message is a French sentence meant for the user.
class AuthError : public CloudError {
 public:
  using CloudError::CloudError;
  void raise() const override { throw *this; }
  AuthError* clone() const override { return new AuthError(*this); }
};

}  // namespace corvane::platform
