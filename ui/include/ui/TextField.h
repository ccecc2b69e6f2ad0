#pragma once
// A one-line text field drawn from an InputDecoration: outlined box with a floating label,
// hint, optional prefix icon and suffix icon or button. The label floats onto the border when
// the field is focused or holds text. Screen readers see the inner line edit, named after the
// label (or the hint when there is no label). GUI thread only.

#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "ui/InputDecoration.h"

namespace corvane::ui {

class IconButton;
class IconLabel;

class TextField : public QWidget {
  Q_OBJECT

 public:
  explicit TextField(const InputDecoration& decoration = InputDecoration::themed(),
                     QWidget* parent = nullptr);

  const InputDecoration& decoration() const { return _decoration; }
  void setDecoration(const InputDecoration& decoration);

  QString text() const;
  void setText(const QString& text);
  QLineEdit* lineEdit() const { return _edit; }

  // Hidden characters are shown as "•".
  void setObscured(bool obscured);
  bool isObscured() const;
  void setReadOnly(bool readOnly);

  // Makes the suffix a button: `glyph` drawn in the suffix colour, `accessibleName` for screen
  // readers (and its tooltip when `tooltip` is set), `onPressed` run on a click.
  void setSuffixAction(const QString& glyph, const QString& accessibleName,
                       std::function<void()> onPressed, bool tooltip = false);
  void setSuffixGlyph(const QString& glyph);
  IconButton* suffixButton() const { return _suffixButton; }

  bool hasFocusedInput() const;
  // Whether the label sits on the border (focused or not empty).
  bool isLabelFloating() const;
  // Colour and width of the border as painted now.
  QColor currentBorderColor() const;
  qreal currentBorderWidth() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void textChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QFont textFont() const;
  QFont floatingLabelFont() const;
  qreal labelTopSpace() const;
  QRectF frameRect() const;
  int editHeight() const;
  void applyDecoration();
  void updatePlaceholder();
  void layoutChildren();

  InputDecoration _decoration;
  QLineEdit* _edit = nullptr;
  IconLabel* _prefix = nullptr;
  IconLabel* _suffix = nullptr;
  IconButton* _suffixButton = nullptr;
};

}  // namespace corvane::ui
