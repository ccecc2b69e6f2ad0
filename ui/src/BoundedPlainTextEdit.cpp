#include "BoundedPlainTextEdit.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace corvane::ui {

BoundedPlainTextEdit::BoundedPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int added) { cutBack(position, added); });
}

void BoundedPlainTextEdit::setMaxLength(int maxLength) {
  _maxLength = qMax(0, maxLength);
  cutBack(0, length());
}

void BoundedPlainTextEdit::setBoundedText(const QString& text) {
  setPlainText(_maxLength > 0 ? text.left(_maxLength) : text);
}

int BoundedPlainTextEdit::length() const {
  // The document counts the paragraph separator that ends its last block.
  return document()->characterCount() - 1;
}

void BoundedPlainTextEdit::insertFromMimeData(const QMimeData* source) {
  if (_maxLength == 0 || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  const int replaced = textCursor().selectedText().size();
  const int room = qMax(0, _maxLength - (length() - replaced));
  insertPlainText(source->text().left(room));
}

void BoundedPlainTextEdit::cutBack(int position, int added) {
  if (_cutting || _maxLength == 0) return;
  const int excess = length() - _maxLength;
  if (excess <= 0) return;
  _cutting = true;
  // What went over the limit goes from the end of what was just written; what stands before it
  // stays as it was.
  const int end = qMin(position + added, length());
  QTextCursor cursor(document());
  cursor.setPosition(qMax(0, end - excess));
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  _cutting = false;
}

}  // namespace corvane::ui
