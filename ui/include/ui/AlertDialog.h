#pragma once
// The content of a plain dialog: a title, a text and a row of action buttons at the right, on
// the theme's dialog background with rounded corners. Open it with ModalDialog::open; an action
// added with `addAction` closes the dialog with its answer. GUI thread only.

#include <qcoro/qcorotask.h>
#include <QColor>
#include <QVariant>
#include <QWidget>

#include "ui/ButtonStyle.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace corvane::ui {

class Button;

// What the user answered a confirmation: its yes button, its no button, or neither (Escape, a
// click on the barrier, the dialog closed by its page going away).
enum class Confirmation { Yes, No, Dismissed };

struct ConfirmationRequest {
  QString title;
  QString text;
  QString noLabel;
  ButtonStyle noStyle = ButtonStyle::text();
  QString yesLabel;
  ButtonStyle yesStyle = ButtonStyle::text();
  QColor background;  // invalid: the theme's dialog background
};

class AlertDialog : public QWidget {
  Q_OBJECT

 public:
  AlertDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

  // Opens the dialog of `request` over `context` and answers once it has closed.
  static QCoro::Task<Confirmation> confirm(QWidget* context, ConfirmationRequest request);

  // A button that closes the dialog holding it with `answer`.
  Button* addAction(const QString& label, const ButtonStyle& style, const QVariant& answer);
  void setBackground(const QColor& color);
  QLabel* titleLabel() const { return _title; }
  QLabel* textLabel() const { return _text; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor _background;
  QLabel* _title = nullptr;
  QLabel* _text = nullptr;
  QHBoxLayout* _actions = nullptr;
};

}  // namespace corvane::ui
