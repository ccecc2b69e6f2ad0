/*
 * Builds random ids of 20 letters and digits, using the system generator.
 */
#include "DocumentIds.h"

#include <QRandomGenerator>

namespace corvane::platform::local {

QString DocumentIds::generate() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kLength = 20;
  // Minus one drops the terminating null, giving 62, so bounded() yields 0..61.
  constexpr quint32 kAlphabetSize = sizeof kAlphabet - 1;
  QString id(kLength, Qt::Uninitialized);
  for (QChar& c : id)
    c = QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(kAlphabetSize)]);
  return id;
}

}  // namespace corvane::platform::local
