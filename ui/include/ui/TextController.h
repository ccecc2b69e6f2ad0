#pragma once
// The text of an input held apart from the field that shows it: a screen's state keeps its
// controllers for as long as it lives, while the fields of a sheet come and go with the sheet.
// A TextField attached to a controller shows its text and writes every edit back; a change of
// the controller shows in the field. GUI thread only.

#include <QObject>
#include <QString>

namespace corvane::ui {

class TextField;

class TextController : public QObject {
  Q_OBJECT

 public:
  explicit TextController(QObject* parent = nullptr) : QObject(parent) {}

  const QString& text() const { return _text; }
  void setText(const QString& text);
  void clear() { setText(QString()); }

  // `field` shows the text from now on and edits it, until either is destroyed.
  void attach(TextField* field);

 signals:
  void textChanged(const QString& text);

 private:
  QString _text;
};

}  // namespace corvane::ui
