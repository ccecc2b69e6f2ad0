#include "EmailAddress.h"

#include <QRegularExpression>

namespace corvane::platform::local::accounts {

namespace {
constexpr qsizetype kMaxLength = 254;  // the longest address that fits a mail path
}

bool isWellFormedEmail(const QString& email) {
  static const QRegularExpression pattern(
      QStringLiteral(
          R"(^[^\s@<>()\[\]\\,;:"]+@[^\s@<>()\[\]\\,;:".]+(\.[^\s@<>()\[\]\\,;:".]+)+$)"),
      QRegularExpression::UseUnicodePropertiesOption);
  if (email.isEmpty() || email.size() > kMaxLength) return false;
  for (const QChar c : email) {
    if (c.category() == QChar::Other_Control) return false;
  }
  return pattern.match(email).hasMatch();
}

QString emailKey(const QString& email) { return email.toCaseFolded(); }

}  // namespace corvane::platform::local::accounts
