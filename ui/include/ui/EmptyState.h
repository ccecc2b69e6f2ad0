#pragma once
// What a list shows when it has nothing to show: a large icon, a title and a hint, centred.
// GUI thread only.

#include <QWidget>

#include "ui/Icon.h"

class QLabel;

namespace corvane::ui {

class EmptyState : public QWidget {
  Q_OBJECT

 public:
  EmptyState(const Icon& icon, QWidget* parent = nullptr);

  void setTexts(const QString& title, const QString& hint);
  QString title() const;
  QString hint() const;

 private:
  QLabel* _title = nullptr;
  QLabel* _hint = nullptr;
};

}  // namespace corvane::ui
