#pragma once
// One entry of a PickerSheet: an optional icon, the entry's name and, on the current entry, a
// check mark. Screen readers see a checkable button named after the entry, checked on the
// current one.

#include <QAbstractButton>

namespace corvane::ui {

class PickerRow : public QAbstractButton {
  Q_OBJECT

 public:
  PickerRow(const QString& label, const QString& iconGlyph, bool current,
            QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void nextCheckState() override {}

 private:
  QString _iconGlyph;
  bool _hovered = false;
};

}  // namespace corvane::ui
