#pragma once
// The dialog "Nouveau Justificatif" that asks for a supporting document's title: one field,
// focused at once, "Annuler" and "Ajouter". GUI thread only.

#include <qcoro/qcorotask.h>
#include <QWidget>

#include <memory>
#include <optional>

namespace corvane::ui {
class TextField;
}

namespace corvane::app {

class JustificatifTitleDialog : public QWidget {
  Q_OBJECT

 public:
  // The title typed, without surrounding blanks, when the user pressed "Ajouter" with a title
  // that is not blank; nothing for "Annuler", Escape, a click outside or a blank title.
  static QCoro::Task<std::optional<QString>> ask(QWidget* context);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit JustificatifTitleDialog(std::shared_ptr<QString> typed);

  ui::TextField* _titleController = nullptr;
};

}  // namespace corvane::app
