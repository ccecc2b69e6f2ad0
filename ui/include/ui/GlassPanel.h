#pragma once
// A widget that paints a BoxDecoration behind its children: fill or gradient, border, rounded
// corners and the decoration's shadows, which fall outside the panel onto its parent as in the
// design. With `setClipsChildren(true)` the children are cut to the rounded shape.
// Give it a layout as to any widget. GUI thread only.

#include <QPointer>
#include <QWidget>

#include "ui/BoxDecoration.h"

namespace corvane::ui {

class GlassPanel : public QWidget {
  Q_OBJECT

 public:
  explicit GlassPanel(const BoxDecoration& decoration = {}, QWidget* parent = nullptr);
  ~GlassPanel() override;

  const BoxDecoration& decoration() const { return _decoration; }
  void setDecoration(const BoxDecoration& decoration);
  void setClipsChildren(bool clips);
  bool clipsChildren() const { return _clipsChildren; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void castShadows();
  void updateClipMask();

  BoxDecoration _decoration;
  bool _clipsChildren = false;
  QPointer<QWidget> _shadow;  // the ShadowCaster; a sibling the parent may delete first
};

}  // namespace corvane::ui
