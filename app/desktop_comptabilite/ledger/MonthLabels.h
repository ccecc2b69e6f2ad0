#pragma once
// The accounting side names a month by its label ("01 Janvier" … "12 Décembre") in ledger keys,
// menus, supporting documents and the report.

#include <QString>
#include <QStringList>

namespace corvane::app {

// The twelve labels in calendar order; month n has the label at position n − 1.
const QStringList& monthLabels();

// The label of month 1..12.
QString monthLabel(int month);

// The month number 1..12 of a label; 0 for a text that is not a label.
int monthNumber(const QString& label);

}  // namespace corvane::app
