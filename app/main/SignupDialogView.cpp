/*
 * Builds the sign-up dialog's content: a rounded frame holding a welcome panel and a scrolling
 * form side by side, splitting the width four to six. The window's width decides the layout: above
 * 800 px, the wide metrics and the welcome panel apply; otherwise the narrow metrics apply and the
 * panel is hidden. The view learns that width by filtering its parent's resize events, and
 * sizeHint derives the dialog's size from the chosen metrics and the form's height for its width.
 * The buttons only emit cancelRequested and submitRequested; entry() hands the typed values to the
 * caller.
 */
#include "main/SignupDialogView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "main/SignupWelcomePanel.h"
#include "records/FieldLimits.h"
#include "theme/AppPalette.h"
#include "theme/AppTheme.h"
#include "ui/Button.h"
#include "ui/MaterialIcons.h"
#include "ui/StyledLabel.h"
#include "ui/TextField.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

// Wider windows than this get the dialog with the welcome panel.
constexpr int kWideWindowAbove = 800;

// The sizes for one layout: the dialog's preferred width, the gap kept from each side of the
// window, and the form's inner padding on every side.
struct LayoutMetrics {
  int dialogWidth;
  int horizontalMargin;
  int formPadding;
};

constexpr LayoutMetrics kWide{950, 40, 48};
constexpr LayoutMetrics kNarrow{450, 16, 24};
constexpr int kVerticalMargin = 24;
constexpr int kWelcomeShare = 4;  // tenths of the wide dialog
constexpr int kFormShare = 6;

// Plain white at the given opacity, e.g. 0.7 for the cancel button's text.
QColor white(qreal opacity) {
  QColor colour = Qt::white;
  colour.setAlphaF(opacity);
  return colour;
}

// The frame is the glass decoration with a 24 radius. It adds the surface colour at 95 %, a 1.5 px
// primary-blue border at 30 %, and a half-opaque black shadow with no offset.
ui::BoxDecoration frameDecoration() {
  ui::BoxDecoration frame = AppTheme::glassDecoration();
  frame.borderRadius = 24;
  frame.color = AppPalette::surface();
  frame.color.setAlphaF(0.95);
  frame.borderColor = AppPalette::primaryBlue();
  frame.borderColor.setAlphaF(0.3);
  frame.borderWidth = 1.5;
  QColor shadow = Qt::black;
  shadow.setAlphaF(0.5);
  frame.boxShadow = {ui::BoxShadow{shadow, {0, 0}, 50, 0}};
  return frame;
}

ui::ButtonStyle cancelStyle() {
  ui::ButtonStyle style = ui::ButtonStyle::text();
  style.foreground = white(0.7);
  return style;
}

ui::ButtonStyle createStyle() {
  ui::ButtonStyle style = ui::ButtonStyle::filled();
  style.background = AppPalette::primaryBlue();
  style.foreground = Qt::white;
  style.fontPixelSize = 16;
  style.fontWeight = QFont::Bold;
  // A raised button whose shadow is its own blue at half opacity.
  style.elevation = 10;
  style.shadowColor = AppPalette::primaryBlue();
  style.shadowColor.setAlphaF(0.5);
  return style;
}

}  // namespace

SignupDialogView::SignupDialogView(const QString& email, QWidget* parent)
    : GlassPanel(frameDecoration(), parent) {
  setClipsChildren(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  _welcome = new SignupWelcomePanel(this);
  // The Ignored horizontal policy on both halves lets the 4 and 6 stretch factors alone decide the
  // split, whatever the children's preferred widths.
  _welcome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(_welcome, kWelcomeShare);

  _formScroll = new QScrollArea(this);
  _formScroll->setFrameShape(QFrame::NoFrame);
  // The form body follows the view's width and scrolls only vertically.
  _formScroll->setWidgetResizable(true);
  _formScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _formScroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  _formScroll->setWidget(_buildSignupForm(email));
  // The frame's colour shows through the scrolling form (setWidget turns the fill on).
  _formScroll->viewport()->setAutoFillBackground(false);
  _formBody->setAutoFillBackground(false);
  layout->addWidget(_formScroll, kFormShare);

  // Width 0 picks the narrow layout until the view has a parent; event() then applies the window's
  // real width.
  applyLayoutForWindowWidth(0);
}

ui::DialogOptions SignupDialogView::dialogOptions() {
  ui::DialogOptions options;
  // The narrow layout's margins; the wide layout keeps its wider ones through its size hint.
  options.insetPadding = QMargins(kNarrow.horizontalMargin, kVerticalMargin,
                                  kNarrow.horizontalMargin, kVerticalMargin);
  return options;
}

SignupEntry SignupDialogView::entry() const {
  // SignupEntry::fromTyped receives the raw text of all four fields; any trimming or checking is
  // left to it.
  return SignupEntry::fromTyped(_nameField->text(), _emailField->text(), _passwordField->text(),
                                _confirmationField->text());
}

void SignupDialogView::setBusy(bool busy) {
  // While busy, cancel is disabled and the create button shows its busy state; the fields stay
  // editable.
  _cancelButton->setEnabled(!busy);
  _createButton->setBusy(busy);
}

QSize SignupDialogView::sizeHint() const {
  // The width is the layout's dialog width, capped at the parent's width minus both margins, and
  // never below 0. E.g. a 900 px window is wide, so 950 is capped to 900 − 80 = 820.
  const LayoutMetrics& metrics = _wide ? kWide : kNarrow;
  int width = metrics.dialogWidth;
  if (parentWidget()) width = qMin(width, parentWidget()->width() - 2 * metrics.horizontalMargin);
  width = qMax(width, 0);
  // In the narrow layout, the form alone sets the height for the whole width.
  if (!_wide) return {width, formHeightFor(width)};
  // In the wide layout, the welcome panel gets four tenths: 820 × 4 / 10 = 328 px, leaving 492 for
  // the form. The taller of the two sets the height.
  const int welcomeWidth = width * kWelcomeShare / (kWelcomeShare + kFormShare);
  const int welcomeHeight = _welcome->hasHeightForWidth() ? _welcome->heightForWidth(welcomeWidth)
                                                          : _welcome->sizeHint().height();
  return {width, qMax(formHeightFor(width - welcomeWidth), welcomeHeight)};
}

QSize SignupDialogView::minimumSizeHint() const {
  // The form scrolls, so the dialog may be as small as the window makes it.
  return {0, 0};
}

bool SignupDialogView::event(QEvent* event) {
  // Each new parent gets this view's event filter, and the layout is chosen at once from the
  // window's current width.
  if (event->type() == QEvent::ParentChange && parentWidget()) {
    // The dialog's route covers the window and follows its size: its resizes are the window's.
    parentWidget()->installEventFilter(this);
    applyLayoutForWindowWidth(window()->width());
  }
  return GlassPanel::event(event);
}

bool SignupDialogView::eventFilter(QObject* watched, QEvent* event) {
  // A resize of the parent counts as a window resize: the layout is chosen from window()->width(),
  // not from the parent's size.
  if (watched == parentWidget() && event->type() == QEvent::Resize)
    applyLayoutForWindowWidth(window()->width());
  return GlassPanel::eventFilter(watched, event);
}

void SignupDialogView::applyLayoutForWindowWidth(int windowWidth) {
  // Strictly above 800: a window exactly 800 px wide gets the narrow layout.
  _wide = windowWidth > kWideWindowAbove;
  const int padding = (_wide ? kWide : kNarrow).formPadding;
  _formBody->layout()->setContentsMargins(padding, padding, padding, padding);
  _welcome->setVisible(_wide);
  // updateGeometry makes the dialog ask sizeHint again, and sizeHint reads _wide.
  updateGeometry();
}

int SignupDialogView::formHeightFor(int formWidth) const {
  QLayout* form = _formBody->layout();
  // Uses height-for-width when the form's layout supports it, so wrapped text adds height;
  // otherwise the layout's plain size hint.
  return form->hasHeightForWidth() ? form->heightForWidth(formWidth) : form->sizeHint().height();
}

QWidget* SignupDialogView::_buildSignupForm(const QString& email) {
  // Assigned before any addField call, because addField parents captions and fields to _formBody.
  // applyLayoutForWindowWidth and formHeightFor also work on its layout.
  auto* body = _formBody = new QWidget();
  auto* form = new QVBoxLayout(body);
  form->setSpacing(0);
  form->addWidget(
      new ui::StyledLabel(QStringLiteral("Créer un compte"), {Qt::white, 24, QFont::Bold}, body));
  form->addSpacing(8);
  form->addWidget(new ui::StyledLabel(QStringLiteral("Remplissez vos informations pour commencer."),
                                      {white(0.5), 14}, body));
  form->addSpacing(32);

  _nameField = addField(form, QStringLiteral("Nom complet"), QStringLiteral("Ex: Jean Dupont"),
                        ui::MaterialIcons::personOutline, FieldLimits::kName);
  form->addSpacing(20);
  _emailField = addField(form, QStringLiteral("Email"), QStringLiteral("Ex: jean.dupont@email.com"),
                         ui::MaterialIcons::emailOutline, FieldLimits::kEmail);
  _emailField->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  // The e-mail from the sign-in page pre-fills this field.
  _emailField->setText(email);
  form->addSpacing(20);

  // Password and confirmation sit side by side in two equal columns.
  auto* passwords = new QHBoxLayout();
  passwords->setSpacing(16);
  auto* passwordColumn = new QVBoxLayout();
  passwordColumn->setSpacing(0);
  _passwordField =
      addField(passwordColumn, QStringLiteral("Mot de passe"), QStringLiteral("******"),
               ui::MaterialIcons::lockOutline, FieldLimits::kPassword);
  auto* confirmationColumn = new QVBoxLayout();
  confirmationColumn->setSpacing(0);
  _confirmationField =
      addField(confirmationColumn, QStringLiteral("Confirmer"), QStringLiteral("******"),
               ui::MaterialIcons::shield, FieldLimits::kPassword);
  _passwordField->setObscured(true);
  _confirmationField->setObscured(true);
  passwords->addLayout(passwordColumn, 1);
  passwords->addLayout(confirmationColumn, 1);
  form->addLayout(passwords);
  form->addSpacing(32);
  form->addLayout(buildButtonRow());
  // The closing stretch takes any extra height, keeping the form at the top when the scroll area
  // is taller than the form.
  form->addStretch(1);
  return body;
}

ui::TextField* SignupDialogView::addField(QVBoxLayout* column, const QString& caption,
                                          const QString& hint, const QString& icon, int maxLength) {
  // The caption is a separate label above the field, since _inputDecoration clears the field's own
  // label text.
  column->addWidget(_buildLabel(caption, _formBody));
  column->addSpacing(8);
  auto* field = new ui::TextField(_inputDecoration(hint, icon), _formBody);
  field->setMaxLength(maxLength);
  // The caption above the field names it for screen readers; both password hints are alike.
  field->lineEdit()->setAccessibleName(caption);
  column->addWidget(field);
  return field;
}

QLayout* SignupDialogView::buildButtonRow() {
  auto* row = new QHBoxLayout();
  row->setSpacing(16);
  row->addStretch(1);
  // Created without a parent; they get one when the row joins the form's layout.
  _cancelButton = new ui::Button(QStringLiteral("Annuler"), cancelStyle());
  _createButton = new ui::Button(QStringLiteral("Créer mon compte"), createStyle());
  row->addWidget(_cancelButton);
  row->addWidget(_createButton);
  // Signal-to-signal connections: the view never closes itself or submits anything. Whoever opens
  // it listens to these two signals.
  connect(_cancelButton, &ui::Button::clicked, this, &SignupDialogView::cancelRequested);
  connect(_createButton, &ui::Button::clicked, this, &SignupDialogView::submitRequested);
  return row;
}

ui::InputDecoration SignupDialogView::_inputDecoration(const QString& hint, const QString& icon) {
  ui::InputDecoration look = ui::InputDecoration::themed();
  // A dark translucent fill, a faint white border that turns cyan on focus, a cyan leading icon at
  // 70 %, and 16 px of padding on each side.
  look.labelText.clear();
  look.hintText = hint;
  look.prefixIcon = icon;
  look.filled = true;
  look.fillColor = QColor(0, 0, 0);
  look.fillColor.setAlphaF(0.2);
  look.borderColor = white(0.1);
  look.borderWidth = 1;
  look.focusedBorderColor = AppPalette::cyanAccent();
  look.focusedBorderWidth = 1;
  look.borderRadius = 12;
  look.prefixIconColor = AppPalette::cyanAccent();
  look.prefixIconColor.setAlphaF(0.7);
  look.hintColor = white(0.5);
  look.textColor = Qt::white;
  look.contentPadding = QMargins(16, 16, 16, 16);
  return look;
}

QLabel* SignupDialogView::_buildLabel(const QString& text, QWidget* parent) {
  // Captions are white at 70 % opacity, 13 px, demi-bold.
  return new ui::StyledLabel(text, {white(0.7), 13, QFont::DemiBold}, parent);
}

}  // namespace corvane::app
