#include "platform/StoragePath.h"

#include "platform/CloudError.h"

namespace corvane::platform {

namespace {

bool isAcceptedSegment(const QString& segment) {
  return !segment.isEmpty() && segment != QLatin1String(".") && segment != QLatin1String("..") &&
         !segment.contains(QLatin1Char('\\')) && !segment.contains(QChar(u'\0'));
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
