#pragma once
// The sign-up dialog's content: the rounded frame holding, in the wide layout, the welcome
// panel beside the form and, in the narrow one, the form alone. It picks its layout from the
// width of the window it is shown in, again whenever that window is resized, keeping what was
// typed. It only reports the user's wishes (cancel, submit); the caller runs them.
// Show it with ui::ModalDialog using `dialogOptions()`. GUI thread only.

#include "main/SignupEntry.h"
#include "ui/GlassPanel.h"
#include "ui/InputDecoration.h"
#include "ui/ModalDialog.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace corvane::ui {
class Button;
class TextField;
}  // namespace corvane::ui

namespace corvane::app {

class SignupWelcomePanel;

class SignupDialogView : public ui::GlassPanel {
  Q_OBJECT

 public:
  // The e-mail field starts with `email`; the other fields start empty.
  explicit SignupDialogView(const QString& email, QWidget* parent = nullptr);

  // The options to open the view with: a click outside closes it.
  static ui::DialogOptions dialogOptions();

  SignupEntry entry() const;
  // Busy disables both buttons and shows the progress circle in "Créer mon compte".
  void setBusy(bool busy);
  bool isWide() const { return _wide; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The height comes from sizeHint(), which knows that the form scrolls.
  bool hasHeightForWidth() const override { return false; }

 signals:
  void cancelRequested();
  void submitRequested();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* _buildSignupForm(const QString& email);
  static ui::InputDecoration _inputDecoration(const QString& hint, const QString& icon);
  static QLabel* _buildLabel(const QString& text, QWidget* parent);
  ui::TextField* addField(QVBoxLayout* column, const QString& caption, const QString& hint,
                          const QString& icon, int maxLength);
  QLayout* buildButtonRow();
  void applyLayoutForWindowWidth(int windowWidth);
  int formHeightFor(int formWidth) const;

  bool _wide = false;
  SignupWelcomePanel* _welcome = nullptr;
  QScrollArea* _formScroll = nullptr;
  QWidget* _formBody = nullptr;
  ui::TextField* _nameField = nullptr;
  ui::TextField* _emailField = nullptr;
  ui::TextField* _passwordField = nullptr;
  ui::TextField* _confirmationField = nullptr;
  ui::Button* _cancelButton = nullptr;
  ui::Button* _createButton = nullptr;
};

}  // namespace corvane::app
