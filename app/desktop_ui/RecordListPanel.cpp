/*
 * Builds a glass panel holding a stacked widget with three pages (progress, empty state and lazy
 * card list) and switches among them. It starts on the progress page. showRecords hands the
 * records to the list and picks the empty page when there are none.
 */
#include "desktop_ui/RecordListPanel.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/EmptyState.h"
#include "ui/GlassPanel.h"
#include "ui/ProgressCircle.h"

namespace corvane::app {

namespace {

constexpr int kRowGap = 12;

ui::BoxDecoration panelLook() {
  ui::BoxDecoration panel;
  panel.color = AppColors::glassBg();
  panel.borderColor = AppColors::glassBorder();
  panel.borderWidth = 1;
  panel.borderRadius = 16;
  return panel;
}

// The circle is centred inside a plain widget, so the stacked page fills the panel while the
// circle keeps its own size.
QWidget* centredProgress(QWidget* parent) {
  auto* area = new QWidget(parent);
  auto* layout = new QVBoxLayout(area);
  auto* circle = new ui::ProgressCircle(area);
  circle->setColor(AppPalette::cyanAccent());
  layout->addWidget(circle, 0, Qt::AlignCenter);
  return area;
}

}  // namespace

RecordListPanel::RecordListPanel(const ui::Icon& emptyIcon, const QString& emptyTitle,
                                 const QString& emptyHint, int rowHeight,
                                 ui::LazyRecordView::CardFactory factory, QWidget* parent)
    : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = new ui::GlassPanel(panelLook(), this);
  auto* inner = new QVBoxLayout(panel);
  inner->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);

  _states = new QStackedWidget(panel);
  inner->addWidget(_states);
  _progress = centredProgress(_states);
  _empty = new ui::EmptyState(emptyIcon, _states);
  _empty->setTexts(emptyTitle, emptyHint);
  _list = new ui::LazyRecordView(_states);
  _list->setList(rowHeight, kRowGap);
  // The cards are padded 16 on every side inside the panel, with kRowGap between them.
  _list->setPadding({16, 16, 16, 16});
  _list->setCardFactory(std::move(factory));
  for (QWidget* state : {_progress, static_cast<QWidget*>(_empty), static_cast<QWidget*>(_list)}) {
    _states->addWidget(state);
  }
  showLoading();
}

void RecordListPanel::showLoading() { _states->setCurrentWidget(_progress); }

void RecordListPanel::showRecords(const QList<QVariantMap>& records) {
  // The list receives the records even when there are none; only the choice of page depends on
  // emptiness.
  _list->setRecords(records);
  _states->setCurrentWidget(records.isEmpty() ? static_cast<QWidget*>(_empty) : _list);
}

}  // namespace corvane::app
