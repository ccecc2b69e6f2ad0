#pragma once
// Whole-file writes that either replace the file completely or leave the old one untouched.

#include <QByteArray>
#include <QString>

namespace corvane::platform::local::accounts {

// Writes bytes to file through a temporary file, creating the folder when missing.
// Throws CloudError "internal" naming shownName (the path as the caller knows it).
void writeAtomically(const QString& file, const QByteArray& bytes, const QString& shownName);

}  // namespace corvane::platform::local::accounts
