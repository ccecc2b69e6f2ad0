#pragma once
// One supporting document in the gallery: its picture, a round close button over the
// picture's top-right corner, and its title ("Sans titre" when it has none) on at most two
// lines. GUI thread only.

#include <QVariantMap>

#include "ui/GlassPanel.h"

class QLabel;

namespace corvane::ui {
class IconButton;
class NetworkImage;
}  // namespace corvane::ui

namespace corvane::app {

class JustificatifTile : public ui::GlassPanel {
  Q_OBJECT

 public:
  explicit JustificatifTile(const QVariantMap& record, QWidget* parent = nullptr);

  ui::NetworkImage* picture() const { return _picture; }
  QString title() const { return _title; }
  ui::IconButton* closeButton() const { return _close; }

 signals:
  // The close button was pressed.
  void deleteRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elideTitle();

  QString _title;
  ui::NetworkImage* _picture = nullptr;
  ui::GlassPanel* _closeDisc = nullptr;
  ui::IconButton* _close = nullptr;
  QLabel* _titleLabel = nullptr;
};

}  // namespace corvane::app
