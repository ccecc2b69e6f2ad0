#pragma once
// The editor of a kit text field of several lines, which holds at most a given number of UTF-16
// code units, as QLineEdit::setMaxLength does for one line: a paste or a drop is cut to the room
// left before it reaches the document, so that no text of any size is laid out; whatever else
// edits the document (typing, input methods, screen readers, undo) is cut back to the limit as
// it lands. GUI thread only.

#include <QPlainTextEdit>

namespace corvane::ui {

class BoundedPlainTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit BoundedPlainTextEdit(QWidget* parent = nullptr);

  // 0: no limit. A text already longer is cut at once.
  void setMaxLength(int maxLength);
  // Replaces the text with as much of `text` as the limit lets in, never laying out the rest.
  void setBoundedText(const QString& text);

 protected:
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int length() const;
  void cutBack(int position, int added);

  int _maxLength = 0;
  bool _cutting = false;
};

}  // namespace corvane::ui
