#pragma once
// The sign-in page, the application's home page: e-mail and password or a Google account.
// A successful sign-in makes sure the user's profile document exists and puts the navigation
// shell in this page's place, handing it the profile. Failures show in the card's error box.
// The page holds its own state (fields, busy flag, message). GUI thread only; it must sit in a
// ui::Navigator to leave for the shell.

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "platform/OAuthWindow.h"

class QLabel;

namespace corvane::ui {
class Button;
class GlassPanel;
class TextField;
}  // namespace corvane::ui

namespace corvane::app {

class LoginScreen : public QWidget {
  Q_OBJECT

 public:
  explicit LoginScreen(QWidget* parent = nullptr);

  // The message of the card's error box; none while the box is hidden.
  std::optional<QString> errorMessage() const { return _errorMessage; }
  bool isLoading() const { return _isLoading; }

 private:
  QWidget* _buildCard();
  QWidget* _buildHeader();
  QWidget* _buildErrorBox();
  QWidget* _buildBrowserWait();
  QWidget* _buildDivider();
  QWidget* _buildSignupLink();

  QCoro::Task<> _login();
  QCoro::Task<> _signInWithGoogle();
  QCoro::Task<> _showSignupDialog();
  // Shows that the page waits for the browser, with its cancel, until the sign-in window answers.
  QCoro::Task<std::optional<platform::OAuthResult>> _waitForGoogleAnswer();
  // Shows the welcome dialog of a first Google sign-in and waits until it is closed.
  QCoro::Task<> _showGoogleWelcome();
  void _openShell(const QVariantMap& profile);

  void _toggleObscurePassword();
  void _setBusy(bool loading);
  void _setErrorMessage(const std::optional<QString>& message);

  ui::TextField* _emailController = nullptr;
  ui::TextField* _passwordController = nullptr;
  bool _obscurePassword = true;
  std::optional<QString> _errorMessage;
  bool _isLoading = false;

  ui::GlassPanel* _errorBox = nullptr;
  QLabel* _errorText = nullptr;
  ui::Button* _loginButton = nullptr;
  ui::Button* _googleButton = nullptr;
  QWidget* _browserWait = nullptr;
};

}  // namespace corvane::app
