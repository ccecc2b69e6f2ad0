/*
 * Builds the sign-in page and runs its two sign-in flows as coroutines. The constructor lays out a
 * centred card over a scrollable background. The card's builders keep pointers to the fields,
 * buttons, error box and browser-wait line that the flows use later. _login and _signInWithGoogle
 * each clear the error and set the busy state. They then await the accounts service and then
 * UserProfileDocument::ensure, and pass the profile to _openShell, which replaces this page in the
 * navigator. A StillShown guard is checked after each wait, so a page that has gone away is left
 * alone. Failures reach the error box through _setErrorMessage.
 */
#include "main/LoginScreen.h"

#include <qcoro/qcorofuture.h>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

#include "corvane/DeploymentSettings.h"
#include "desktop_ui/DesktopMainNavigation.h"
#include "main/FirebaseErrorMessage.h"
#include "main/SignupDialog.h"
#include "main/UserProfileDocument.h"
#include "platform/CloudError.h"
#include "records/ErrorText.h"
#include "records/FieldLimits.h"
#include "services/AppServices.h"
#include "theme/AppPalette.h"
#include "theme/AppTheme.h"
#include "theme/PageBackground.h"
#include "theme/StatusColors.h"
#include "ui/AlertDialog.h"
#include "ui/Announcement.h"
#include "ui/Button.h"
#include "ui/GlassPanel.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/ModalDialog.h"
#include "ui/Navigator.h"
#include "ui/SnackBarMessenger.h"
#include "ui/StillShown.h"
#include "ui/StyledLabel.h"
#include "ui/TextField.h"
#include "ui/TextStyle.h"
#include "ui/TransparentScrollArea.h"

namespace corvane::app {

namespace {

// Sized so that the whole card, with a message of several lines, fits a window of the default
// height (720) without scrolling.
constexpr int kCardMaxWidth = 400;
// The card's inner padding equals the page's outer padding: the content sits 24 px inside the
// card, and the card 24 px inside the view.
constexpr int kCardPadding = 24;
constexpr int kPagePadding = 24;
// The lock badge is a circle of this diameter; circle() halves it into the corner radius.
constexpr int kBadgeSize = 64;
constexpr int kSignInButtonHeight = 56;
constexpr int kGap = 16;

// Makes a round decoration. The radius is half the diameter, e.g. 64 gives 32. A fully transparent
// border gets width 0, so no outline is drawn.
ui::BoxDecoration circle(const QColor& fill, const QColor& border, int diameter) {
  ui::BoxDecoration look;
  look.color = fill;
  look.borderColor = border;
  look.borderWidth = border.alpha() > 0 ? 1 : 0;
  look.borderRadius = diameter / 2.0;
  return look;
}

ui::ButtonStyle signInButtonLook() {
  ui::ButtonStyle look = ui::ButtonStyle::filled();
  look.minimumHeight = kSignInButtonHeight;
  look.fontPixelSize = 16;
  look.fontWeight = QFont::Bold;
  look.letterSpacing = 1;
  return look;
}

// An outlined white button with a faint 30 % border. It has the sign-in button's height, so the
// two match in the card.
ui::ButtonStyle googleButtonLook() {
  ui::ButtonStyle look = ui::ButtonStyle::outlined();
  look.foreground = Qt::white;
  look.borderColor = withOpacity(Qt::white, 0.3);
  look.borderWidth = 1;
  look.borderRadius = 8;
  look.minimumHeight = kSignInButtonHeight;
  return look;
}

// Every sign-in field starts from the theme's input look. Only the caption, hint and leading icon
// change, and the text is always white.
ui::InputDecoration fieldLook(const QString& label, const QString& hint, const QString& icon) {
  ui::InputDecoration look = ui::InputDecoration::themed();
  look.labelText = label;
  look.hintText = hint;
  look.prefixIcon = icon;
  look.textColor = Qt::white;
  return look;
}

// The request for the Google window. Client id and secret come from the deployment settings, the
// scopes ask for identity, e-mail and profile, and the redirect goes to a local loopback address.
platform::OAuthRequest googleSignInRequest() {
  platform::OAuthRequest request;
  request.clientId = QString::fromUtf8(deployment::kGoogleClientId);
  request.clientSecret = QString::fromUtf8(deployment::kGoogleClientSecret);
  request.scope = QStringLiteral("openid email profile");
  request.redirectUri = QStringLiteral("http://localhost:3000/");
  return request;
}

// Answers nothing when this installation has no sign-in window, as a window that cannot open.
QFuture<std::optional<platform::OAuthResult>> openGoogleWindow() {
  // An empty optional here makes _signInWithGoogle skip the sign-in and only clear the busy state.
  if (!services().oauthWindow)
    return QtFuture::makeReadyFuture(std::optional<platform::OAuthResult>());
  return services().oauthWindow->signIn(googleSignInRequest());
}

}  // namespace

// Widgets nest as page, background, transparent scroll area, then a content column that holds the
// card's row.
LoginScreen::LoginScreen(QWidget* parent) : QWidget(parent) {
  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* background = new PageBackground(this);
  pageLayout->addWidget(background);

  auto* backgroundLayout = new QVBoxLayout(background);
  backgroundLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new ui::TransparentScrollArea(background);
  backgroundLayout->addWidget(scroll);

  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kPagePadding, kPagePadding, kPagePadding, kPagePadding);
  auto* row = new QHBoxLayout();
  // The card takes the width up to its maximum; the rest is shared on both sides.
  row->addStretch(1);
  // Stretch 1000 against 1 on each side gives the card almost all the width until its 400 px
  // maximum stops it. E.g. a 1000 px view leaves a 952 px row, so the card gets 400 and each side
  // 276.
  row->addWidget(_buildCard(), 1000);
  row->addStretch(1);
  // Equal stretches above and below the row keep the card vertically centred in the content.
  column->addStretch(1);
  column->addLayout(row);
  column->addStretch(1);
  scroll->setWidget(content);
}

QWidget* LoginScreen::_buildCard() {
  // The expanding horizontal policy with the 400 px maximum makes the card as wide as the row
  // allows, up to that cap.
  auto* card = new ui::GlassPanel(AppTheme::darkTheme().card, this);
  card->setObjectName(QStringLiteral("loginCard"));
  card->setMaximumWidth(kCardMaxWidth);
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
  // Spacing is 0 because every gap in the card is an explicit addSpacing. The error box and
  // browser line carry their own top margins, so hiding them leaves no stray gap.
  layout->setSpacing(0);

  layout->addWidget(_buildHeader());
  layout->addSpacing(24);

  _emailController =
      new ui::TextField(fieldLook(QStringLiteral("Email"), QStringLiteral("exemple@email.com"),
                                  ui::MaterialIcons::emailOutline),
                        card);
  // Hints for on-screen keyboards: e-mail characters only, and no automatic capital letter.
  _emailController->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly |
                                                    Qt::ImhNoAutoUppercase);
  // The length is capped at the shared field limit; the sign-up form uses the same limits.
  _emailController->setMaxLength(FieldLimits::kEmail);
  layout->addWidget(_emailController);
  layout->addSpacing(12);

  _passwordController = new ui::TextField(
      fieldLook(QStringLiteral("Mot de passe"), QStringLiteral("Votre mot de passe"),
                ui::MaterialIcons::lockOutline),
      card);
  // _obscurePassword starts true, so the password is hidden at first and the suffix action offers
  // to show it.
  _passwordController->setObscured(_obscurePassword);
  _passwordController->setMaxLength(FieldLimits::kPassword);
  // The eye action calls _toggleObscurePassword, which replaces this action with the opposite icon
  // and label.
  _passwordController->setSuffixAction(ui::MaterialIcons::visibilityOff,
                                       QStringLiteral("Afficher le mot de passe"),
                                       [this] { _toggleObscurePassword(); });
  layout->addWidget(_passwordController);

  // Starts hidden; _setErrorMessage shows it only while there is a message.
  layout->addWidget(_buildErrorBox());
  layout->addSpacing(kGap);

  _loginButton = new ui::Button(QStringLiteral("SE CONNECTER"), signInButtonLook(), card);
  // The coroutine's task is not kept: it runs on by itself, and its StillShown guard protects the
  // page.
  connect(_loginButton, &ui::Button::clicked, this, [this] { _login(); });
  layout->addWidget(_loginButton);
  layout->addSpacing(kGap);

  layout->addWidget(_buildDivider());
  layout->addSpacing(kGap);

  _googleButton = new ui::Button(QStringLiteral("Continuer avec Google"), googleButtonLook(), card);
  // The icon is a plain "G" glyph, not an image.
  _googleButton->setIconGlyph(QStringLiteral("G"));
  connect(_googleButton, &ui::Button::clicked, this, [this] { _signInWithGoogle(); });
  layout->addWidget(_googleButton);
  // The browser-wait line under the Google button; only _waitForGoogleAnswer shows it.
  layout->addWidget(_buildBrowserWait());
  layout->addSpacing(kGap);

  // Centred with its own minimum size, so the link keeps its natural width instead of stretching
  // to the card's.
  layout->addWidget(_buildSignupLink(), 0, Qt::AlignHCenter);
  return card;
}

QWidget* LoginScreen::_buildHeader() {
  auto* header = new QWidget(this);
  auto* layout = new QVBoxLayout(header);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  const QColor cyan = AppPalette::cyanAccent();
  // The badge is a 64 px circle filled with cyan at 10 % and outlined at 30 %, with a 32 px lock
  // icon centred inside.
  auto* badge = new ui::GlassPanel(
      circle(withOpacity(cyan, 0.1), withOpacity(cyan, 0.3), kBadgeSize), header);
  badge->setFixedSize(kBadgeSize, kBadgeSize);
  auto* badgeLayout = new QVBoxLayout(badge);
  badgeLayout->setContentsMargins(0, 0, 0, 0);
  badgeLayout->addWidget(new ui::IconLabel(ui::Icon{ui::MaterialIcons::lockOutline, 32, cyan}), 0,
                         Qt::AlignCenter);
  layout->addWidget(badge, 0, Qt::AlignHCenter);
  layout->addSpacing(kGap);

  ui::TextStyle title = AppTheme::darkTheme().headlineMedium;
  title.color = Qt::white;
  title.weight = QFont::Bold;
  title.letterSpacing = 1;
  layout->addWidget(new ui::StyledLabel(QStringLiteral("Connexion"), title, header), 0,
                    Qt::AlignHCenter);
  layout->addSpacing(8);
  layout->addWidget(
      new ui::StyledLabel(QStringLiteral("Accédez à votre compte"),
                          ui::TextStyle{AppPalette::secondaryText(), 14, 0, 0}, header),
      0, Qt::AlignHCenter);
  return header;
}

QWidget* LoginScreen::_buildErrorBox() {
  ui::BoxDecoration look;
  // A red tint: the status red at 10 % for the fill and 30 % for the border, with the text in the
  // lighter red.
  look.color = withOpacity(StatusColors::red(), 0.1);
  look.borderColor = withOpacity(StatusColors::red(), 0.3);
  look.borderWidth = 1;
  look.borderRadius = 8;
  // The box sits below the password field; the gap above it belongs to the box so that it goes
  // away with it.
  auto* holder = new QWidget(this);
  auto* holderLayout = new QVBoxLayout(holder);
  holderLayout->setContentsMargins(0, 12, 0, 0);
  _errorBox = new ui::GlassPanel(look, holder);
  holderLayout->addWidget(_errorBox);
  auto* layout = new QHBoxLayout(_errorBox);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(8);
  layout->addWidget(
      new ui::IconLabel(ui::Icon{ui::MaterialIcons::errorOutline, 20, StatusColors::red()}), 0,
      Qt::AlignTop);
  _errorText =
      new ui::StyledLabel(QString(), ui::TextStyle{StatusColors::lightRed(), 13, 0, 0}, _errorBox);
  _errorText->setWordWrap(true);
  // Selectable, so the user can copy a service's message.
  _errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Marked as an alert; _setErrorMessage announces it each time a message is set.
  ui::Announcement::markAsAlert(_errorText);
  layout->addWidget(_errorText, 1);
  // The holder is what gets hidden, not _errorBox; _setErrorMessage reaches it through
  // _errorBox->parentWidget().
  holder->hide();
  return holder;
}

QWidget* LoginScreen::_buildBrowserWait() {
  // The gap above belongs to the line, so that it goes away with it.
  _browserWait = new QWidget(this);
  auto* layout = new QHBoxLayout(_browserWait);
  layout->setContentsMargins(0, 12, 0, 0);
  layout->setSpacing(8);
  auto* text = new ui::StyledLabel(
      QStringLiteral("En attente de votre navigateur : terminez la connexion avec Google dans la "
                     "page qui s'est ouverte."),
      ui::TextStyle{AppPalette::secondaryText(), 13, 0, 0}, _browserWait);
  text->setWordWrap(true);
  layout->addWidget(text, 1);
  auto* cancel = new ui::Button(QStringLiteral("Annuler"), ui::ButtonStyle::text(), _browserWait);
  // Cancel goes to the sign-in window itself. This line hides only when the wait in
  // _waitForGoogleAnswer completes.
  connect(cancel, &ui::Button::clicked, this, [] {
    if (services().oauthWindow) services().oauthWindow->cancel();
  });
  layout->addWidget(cancel, 0, Qt::AlignVCenter);
  _browserWait->hide();
  return _browserWait;
}

QWidget* LoginScreen::_buildDivider() {
  auto* divider = new QWidget(this);
  auto* layout = new QHBoxLayout(divider);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  // Each call makes a new 1 px rule. The two rules, each with stretch 1, split the width left over
  // by the "OU" label equally.
  const auto line = [divider] {
    auto* rule = new ui::GlassPanel(
        ui::BoxDecoration{withOpacity(Qt::white, 0.2), std::nullopt, Qt::transparent, 0, 0, {}},
        divider);
    rule->setFixedHeight(1);
    return rule;
  };
  layout->addWidget(line(), 1);
  layout->addWidget(new ui::StyledLabel(
      QStringLiteral("OU"), ui::TextStyle{withOpacity(Qt::white, 0.5), 14, 0, 0}, divider));
  layout->addWidget(line(), 1);
  return divider;
}

QWidget* LoginScreen::_buildSignupLink() {
  const QString question = QStringLiteral("Pas encore de compte ? ");
  const QString action = QStringLiteral("Créer un compte");
  // One button carrying two looks of text: the button paints no label of its own, its two
  // labels do, and both words together are its accessible name.
  auto* link = new ui::Button(QString(), ui::ButtonStyle::text(), this);
  // The accessible name joins both parts: "Pas encore de compte ? Créer un compte".
  link->setAccessibleName(question + action);
  auto* layout = new QHBoxLayout(link);
  const QMargins padding = link->style().padding;
  // The labels use the button's own horizontal padding, so the text sits where the button's label
  // would.
  layout->setContentsMargins(padding.left(), 0, padding.right(), 0);
  layout->setSpacing(0);
  for (QLabel* part :
       {new ui::StyledLabel(question, ui::TextStyle{AppPalette::secondaryText(), 14, 0, 0}, link),
        new ui::StyledLabel(action, ui::TextStyle{AppPalette::cyanAccent(), 14, QFont::Bold, 0},
                            link)}) {
    // Clicks pass through the labels to the button, so the whole line is clickable.
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a button a label would take the button's text colour; these keep their own.
    part->setForegroundRole(QPalette::WindowText);
    layout->addWidget(part);
  }
  // The button paints no text, so its own size hint does not count the labels. The minimum width
  // comes from the labels' layout, and the height from the button.
  link->setMinimumSize(layout->sizeHint().width(), link->sizeHint().height());
  connect(link, &ui::Button::clicked, this, [this] { _showSignupDialog(); });
  return link;
}

QCoro::Task<> LoginScreen::_login() {
  // shown is tested after each co_await. When it is false, the coroutine stops touching this
  // page's widgets.
  const ui::StillShown shown(this);
  _setErrorMessage(std::nullopt);
  // Until the end, the sign-in button shows its busy state and the Google button is disabled.
  _setBusy(true);
  // No local check: an empty field goes to the service, whose message is the one shown.
  const QString email = _emailController->text().trimmed();
  // Only the e-mail is trimmed; the password is sent exactly as typed, spaces included.
  const QString password = _passwordController->text();
  std::optional<QString> failure;
  try {
    const platform::AuthUser user =
        co_await services().auth->signInWithEmailAndPassword(email, password);
    const QString noFullName;
    // No full name is offered for the profile document here. The Google flow offers the account's
    // display name instead.
    const UserProfileDocument::Ensured ensured =
        co_await UserProfileDocument::ensure(user, noFullName);
    if (shown) _openShell(ensured.profile);
  } catch (const platform::AuthError& error) {
    failure = error.message().isEmpty() ? QStringLiteral("Erreur de connexion") : error.message();
  } catch (const platform::CloudError& error) {
    failure = mapFirebaseErrorToMessage(error);
  } catch (const std::exception& error) {
    failure = QStringLiteral("Erreur inconnue: ") + errorText(error);
  }
  // A page that went away during a wait gets no message and no busy reset.
  if (!shown) co_return;
  if (failure) _setErrorMessage(failure);
  _setBusy(false);
}

QCoro::Task<> LoginScreen::_signInWithGoogle() {
  const ui::StillShown shown(this);
  _setErrorMessage(std::nullopt);
  _setBusy(true);
  std::optional<QString> failure;
  try {
    // Shows the browser-wait line while the Google window is open. An empty answer, such as no
    // window, skips the sign-in and only clears the busy state.
    const std::optional<platform::OAuthResult> answer = co_await _waitForGoogleAnswer();
    if (answer) {
      // Named rather than a temporary: g++ 12 destroys a temporary of a co_await expression twice.
      const platform::GoogleCredential credential{answer->idToken, answer->accessToken,
                                                  answer->nonce};
      const platform::AuthUser user =
          co_await services().auth->signInWithGoogleCredential(credential);
      // The Google display name is offered as the full name of a new profile.
      const UserProfileDocument::Ensured ensured =
          co_await UserProfileDocument::ensure(user, user.displayName);
      // Only a profile created by this call brings the welcome dialog, and the shell opens only
      // after that dialog is closed.
      if (ensured.created && shown) co_await _showGoogleWelcome();
      if (shown) _openShell(ensured.profile);
    }
  } catch (const std::exception& error) {
    failure = QStringLiteral("Erreur de connexion Google: ") + errorText(error);
  }
  if (!shown) co_return;
  if (failure) _setErrorMessage(failure);
  _setBusy(false);
}

QCoro::Task<std::optional<platform::OAuthResult>> LoginScreen::_waitForGoogleAnswer() {
  const ui::StillShown shown(this);
  _browserWait->show();
  std::optional<platform::OAuthResult> answer;
  // The failure is kept and rethrown only after the line is hidden, so the wait line goes away on
  // success and on error alike.
  std::exception_ptr failure;
  try {
    answer = co_await openGoogleWindow();
  } catch (...) {
    failure = std::current_exception();
  }
  if (shown) _browserWait->hide();
  if (failure) std::rethrow_exception(failure);
  co_return answer;
}

QCoro::Task<> LoginScreen::_showGoogleWelcome() {
  auto* welcome =
      new ui::AlertDialog(QStringLiteral("Bienvenue !"),
                          QStringLiteral("Votre compte a été créé avec succès via Google."));
  welcome->setBackground(AppPalette::surface());
  welcome->addAction(QStringLiteral("Compris"), ui::ButtonStyle::text(), true);
  // The coroutine ends only when the dialog answers, and _signInWithGoogle waits for it before
  // opening the shell.
  ui::ModalDialog* dialog = ui::ModalDialog::open(this, welcome, ui::DialogOptions(true));
  co_await dialog->answer();
}

QCoro::Task<> LoginScreen::_showSignupDialog() {
  // The typed e-mail, trimmed, pre-fills the sign-up form. The messenger is held as a QPointer, so
  // later messages are dropped once it is gone.
  const QString email = _emailController->text().trimmed();
  const QPointer<ui::SnackBarMessenger> messenger = ui::SnackBarMessenger::of(this);
  co_await showSignupDialog(this, email, messenger);
}

void LoginScreen::_openShell(const QVariantMap& profile) {
  // Without a navigator above this page, nothing happens and the page stays.
  if (ui::Navigator* navigator = ui::Navigator::of(this))
    navigator->replace(new DesktopMainNavigation(profile));
}

void LoginScreen::_toggleObscurePassword() {
  _obscurePassword = !_obscurePassword;
  _passwordController->setObscured(_obscurePassword);
  // Each toggle re-applies the length cap and replaces the suffix action. The icon and label
  // describe the next toggle: while hidden, it shows visibilityOff and "Afficher le mot de passe".
  _passwordController->setMaxLength(FieldLimits::kPassword);
  _passwordController->setSuffixAction(
      _obscurePassword ? ui::MaterialIcons::visibilityOff : ui::MaterialIcons::visibility,
      _obscurePassword ? QStringLiteral("Afficher le mot de passe")
                       : QStringLiteral("Masquer le mot de passe"),
      [this] { _toggleObscurePassword(); });
}

void LoginScreen::_setBusy(bool loading) {
  _isLoading = loading;
  // Only the Google button is disabled; the e-mail fields stay editable.
  _loginButton->setBusy(loading);
  _googleButton->setEnabled(!loading);
}

void LoginScreen::_setErrorMessage(const std::optional<QString>& message) {
  _errorMessage = message;
  _errorText->setText(message.value_or(QString()));
  // The holder, which is the error box's parent, is shown or hidden with its 12 px top margin. An
  // empty optional hides it and clears the text.
  _errorBox->parentWidget()->setVisible(message.has_value());
  // Announced only when a message is set, not when it is cleared.
  if (message) ui::Announcement::announce(_errorText);
}

}  // namespace corvane::app
