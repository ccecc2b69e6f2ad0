#pragma once
// A search box: a one-line field on a translucent panel, with a search icon, a hint, and a
// clear button at its end only while it holds text. Screen readers see the field named by the
// hint and the clear button named "Effacer". GUI thread only.

#include "ui/GlassPanel.h"

namespace corvane::ui {

class TextField;

class SearchField : public GlassPanel {
  Q_OBJECT

 public:
  SearchField(const QString& hint, const BoxDecoration& panel, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  void clear() { setText(QString()); }
  TextField* field() const { return _field; }
  // The clear button, shown only while there is text.
  QWidget* clearButton() const;

 signals:
  void textChanged(const QString& text);

 private:
  void showClearButtonFor(const QString& text);

  TextField* _field = nullptr;
};

}  // namespace corvane::ui
