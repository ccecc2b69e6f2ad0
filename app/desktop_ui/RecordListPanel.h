#pragma once
// The list panel of the payments and receipts sections: translucent, filling the rest of the
// screen, it shows a cyan progress circle while the list loads, the empty state when there is
// nothing to show (the same texts whether or not a search is active), or the cards of the
// records shown, built only while in view. GUI thread only.

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include "ui/Icon.h"
#include "ui/LazyRecordView.h"

class QStackedWidget;

namespace corvane::ui {
class EmptyState;
}

namespace corvane::app {

class RecordListPanel : public QWidget {
  Q_OBJECT

 public:
  RecordListPanel(const ui::Icon& emptyIcon, const QString& emptyTitle, const QString& emptyHint,
                  int rowHeight, ui::LazyRecordView::CardFactory factory,
                  QWidget* parent = nullptr);

  void showLoading();
  void showRecords(const QList<QVariantMap>& records);
  ui::LazyRecordView* list() const { return _list; }

 private:
  QStackedWidget* _states = nullptr;
  QWidget* _progress = nullptr;
  ui::EmptyState* _empty = nullptr;
  ui::LazyRecordView* _list = nullptr;
};

}  // namespace corvane::app
