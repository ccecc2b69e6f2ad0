#pragma once
// A text field drawn from an InputDecoration: outlined box with a floating label, hint,
// optional prefix icon and suffix icon or button. The label floats onto the border when the
// field is focused or holds text. One line by default; made with `lines` above 1 it takes
// several lines of input (Enter starts a new line) and shows that many. Screen readers see the
// inner editor, named after the label (or the hint when there is no label). GUI thread only.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>

#include "ui/InputDecoration.h"

namespace corvane::ui {

class BoundedPlainTextEdit;
class IconButton;
class IconLabel;

class TextField : public QWidget {
  Q_OBJECT

 public:
  explicit TextField(const InputDecoration& decoration = InputDecoration::themed(),
                     QWidget* parent = nullptr);
  TextField(const InputDecoration& decoration, int lines, QWidget* parent = nullptr);

  const InputDecoration& decoration() const { return _decoration; }
  void setDecoration(const InputDecoration& decoration);

  QString text() const;
  void setText(const QString& text);
  // The one-line editor; null in a field of several lines.
  QLineEdit* lineEdit() const { return _edit; }
  // The editor that takes the keys, whichever kind it is.
  QWidget* input() const { return _input; }
  int lines() const { return _lines; }

  // Hidden characters are shown as "•".
  void setObscured(bool obscured);
  bool isObscured() const;
  // Read-only holds against every path to the editor: keys, paste and a screen reader's write;
  // so does a disabled field.
  void setReadOnly(bool readOnly);
  bool isReadOnly() const;
  // The most UTF-16 code units the field holds (at least 1), however the text comes: typed,
  // pasted, set, written by a screen reader. A longer text already there is cut.
  void setMaxLength(int maxLength);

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
  // The user changed the text: typed, pasted, or written through accessibility; never
  // setText(), so that what a program fills in is not taken for an edit.
  void edited(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QFont textFont() const;
  qreal lineHeight() const;
  QFont floatingLabelFont() const;
  qreal labelTopSpace() const;
  QRectF frameRect() const;
  int editHeight() const;
  void applyDecoration();
  void updatePlaceholder();
  void layoutChildren();
  void editorTextChanged();
  bool acceptsEdits() const;

  InputDecoration _decoration;
  int _lines = 1;
  QLineEdit* _edit = nullptr;
  BoundedPlainTextEdit* _area = nullptr;
  QWidget* _input = nullptr;
  IconLabel* _prefix = nullptr;
  IconLabel* _suffix = nullptr;
  IconButton* _suffixButton = nullptr;
  QString _held;  // the text last taken, which a refused change goes back to
  bool _assigning = false;
};

}  // namespace corvane::ui
