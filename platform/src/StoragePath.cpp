#include "platform/StoragePath.h"

#include <QRegularExpression>

#include "platform/CloudError.h"

namespace corvane::platform {

namespace {

// The names Windows keeps for devices, with or without an extension ("NUL", "com1.jpg").
bool isDeviceName(const QString& segment) {
  static const QRegularExpression device(
      QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[0-9¹²³]|LPT[0-9¹²³])(\\..*)?$"),
      QRegularExpression::CaseInsensitiveOption);
  return device.match(segment).hasMatch();
}

// What a file name must avoid so that one path names one file on Linux and on Windows alike:
// Windows drops trailing dots and blanks, reads ":" as a stream and names devices.
bool isAcceptedSegment(const QString& segment) {
  return !segment.isEmpty() && segment != QLatin1String(".") && segment != QLatin1String("..") &&
         !segment.contains(QLatin1Char('\\')) && !segment.contains(QChar(u'\0')) &&
         !segment.contains(QLatin1Char(':')) && !segment.endsWith(QLatin1Char('.')) &&
         !segment.endsWith(QLatin1Char(' ')) && !isDeviceName(segment);
}

}  // namespace

QStringList StoragePath::segments(const QString& path) {
  const QStringList parts = path.split(QLatin1Char('/'));
  for (const QString& part : parts) {
    if (!isAcceptedSegment(part)) {
      throw CloudError(codes::kInvalidArgument,
                       QStringLiteral("Chemin de stockage invalide : « %1 ».").arg(path));
    }
  }
  return parts;
}

QString StoragePath::normalised(const QString& path) {
  return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

}  // namespace corvane::platform
