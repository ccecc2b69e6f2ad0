/*
 * Builds a bottom sheet listing entries as PickerRows in a scroll area under a heading. The choose
 * function opens it with a fixed height and returns the sheet's answer future. Clicking a row
 * closes the enclosing route with that entry's value.
 */
#include "ui/PickerSheet.h"

#include <QVBoxLayout>

#include "PickerRow.h"
#include "ui/BottomSheet.h"
#include "ui/StyledLabel.h"
#include "ui/TransparentScrollArea.h"

namespace corvane::ui {

PickerSheet::PickerSheet(const QString& title, const QList<PickerEntry>& entries,
                         const QVariant& current) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 8);
  layout->setSpacing(8);
  auto* heading = new StyledLabel(title, TextStyle{Qt::white, 18, QFont::Bold}, this);
  heading->setContentsMargins(16, 0, 16, 0);
  layout->addWidget(heading);

  auto* scroll = new TransparentScrollArea(this);
  auto* list = new QWidget(scroll);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (const PickerEntry& entry : entries) {
    // An invalid current marks no row. Otherwise every entry whose value equals it is marked, so
    // duplicate values mark several rows.
    const bool isCurrent = current.isValid() && entry.value == current;
    auto* row = new PickerRow(entry.label, entry.iconGlyph, isCurrent, list);
    connect(row, &PickerRow::clicked, this, [this, value = entry.value] {
      if (ModalRoute* route = ModalRoute::of(this)) route->close(value);
    });
    rows->addWidget(row);
  }
  // The stretch keeps the rows packed at the top when there are fewer than the sheet can show.
  rows->addStretch(1);
  scroll->setWidget(list);
  layout->addWidget(scroll, 1);
}

QFuture<QVariant> PickerSheet::choose(QWidget* context, const QString& title,
                                      const QList<PickerEntry>& entries, const QVariant& current,
                                      int height) {
  BottomSheetOptions options;
  options.fixedHeight = height;
  return BottomSheet::open(context, new PickerSheet(title, entries, current), options)->answer();
}

}  // namespace corvane::ui
