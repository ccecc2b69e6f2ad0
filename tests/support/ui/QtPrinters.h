#pragma once
// Lets GoogleTest print Qt values in failure messages as their text, not as raw bytes.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QColor& colour, std::ostream* out) {
  *out << colour.name(QColor::HexArgb).toStdString();
}

inline void PrintTo(const QVariant& value, std::ostream* out) {
  *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}

inline void PrintTo(const QDateTime& moment, std::ostream* out) {
  *out << moment.toString(Qt::ISODateWithMs).toStdString();
}
