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
  // Invisible and direction-changing characters (U+200B, U+202E, ...) would let two addresses
  // that read the same be two accounts.
  for (const QChar c : email) {
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
  }
  return pattern.match(email).hasMatch();
}

// "é" typed as one character or as "e" and a combining accent is one address.
QString emailKey(const QString& email) {
  return email.normalized(QString::NormalizationForm_C).toCaseFolded();
}

}  // namespace corvane::platform::local::accounts
