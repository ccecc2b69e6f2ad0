#pragma once
// The accounting header's pill that says whether the ledger's changes are being stored: a cyan
// dot and "Auto-sync" while saves land, a red dot and "Non synchronisé" once one has failed,
// with the error in its tooltip. GUI thread only.

#include <QString>

#include "ui/GlassPanel.h"

class QLabel;

namespace corvane::app {

class SyncBadge : public ui::GlassPanel {
  Q_OBJECT

 public:
  explicit SyncBadge(QWidget* parent = nullptr);

  void showSynced();
  void showFailed(const QString& errorText);
  QString text() const;

 private:
  void showLook(const QColor& colour, const QString& text, const QString& detail);

  ui::GlassPanel* _dot = nullptr;
  QLabel* _label = nullptr;
};

}  // namespace corvane::app
