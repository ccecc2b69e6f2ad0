#pragma once
// A field that opens a chooser when pressed: an icon, the chosen value's name (or a muted
// placeholder while nothing is chosen) and a drop-down arrow, in an outlined rounded box. With
// a caption, the placeholder is the caption and, once a value is chosen, the caption stays
// above it. Screen readers see a button named by its caption or shown text, whose press action
// opens the chooser. GUI thread only.

#include <QAbstractButton>
#include <QString>

namespace corvane::ui {

class SelectField : public QAbstractButton {
  Q_OBJECT

 public:
  SelectField(const QString& iconGlyph, const QString& placeholder, QWidget* parent = nullptr);

  // A caption that names the field; it is also the placeholder.
  void setCaption(const QString& caption);
  // The name of the chosen value; empty: nothing chosen, the placeholder shows.
  void setValue(const QString& shown);
  const QString& value() const { return _value; }
  bool showsPlaceholder() const { return _value.isEmpty(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void updateTexts();

  QString _iconGlyph;
  QString _placeholder;
  QString _caption;
  QString _value;
  bool _hovered = false;
};

}  // namespace corvane::ui
