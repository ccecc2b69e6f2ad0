/*
 * Edits the managing-agent details stored on the user's profile document through three text fields
 * and a save button. The constructor builds the form and starts an unawaited read that fills the
 * fields. Each click starts a save that merges the trimmed texts into the document and shows the
 * outcome under the button. _isSaving keeps a second save from starting while one is in flight,
 * and a StillShown guard keeps both tasks from touching widgets after the page is destroyed.
 */
#include "settings_page/SettingsPage.h"

#include <qcoro/qcorofuture.h>

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "records/ErrorText.h"
#include "records/FieldLimits.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "theme/StatusColors.h"
#include "ui/Announcement.h"
#include "ui/Button.h"
#include "ui/GlassPanel.h"
#include "ui/MaterialIcons.h"
#include "ui/StillShown.h"
#include "ui/TextField.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

using keys::kSyndicAddress;
using keys::kSyndicCity;
using keys::kSyndicName;

// Glass look of the panel around the form: corner radius 16, border width 1 and the theme's
// shadow.
ui::BoxDecoration panelDecoration() {
  ui::BoxDecoration panel;
  panel.color = AppColors::glassBg();
  panel.borderColor = AppColors::glassBorder();
  panel.borderWidth = 1;
  panel.borderRadius = 16;
  panel.boxShadow = AppColors::glassShadow();
  return panel;
}

ui::InputDecoration fieldDecoration(const QString& label, const QString& icon) {
  ui::InputDecoration look = ui::InputDecoration::themed();
  look.labelText = label;
  look.prefixIcon = icon;
  look.labelColor = AppPalette::secondaryText();
  look.prefixIconColor = AppPalette::secondaryText();
  look.textColor = Qt::white;
  look.borderColor = AppColors::glassBorder();
  look.focusedBorderColor = AppPalette::primaryBlue();
  look.focusedBorderWidth = 1;
  return look;
}

ui::ButtonStyle saveStyle() {
  ui::ButtonStyle style = ui::ButtonStyle::filled();
  style.background = AppPalette::cyanAccent();
  style.foreground = Qt::white;
  style.fontPixelSize = 18;
  style.borderRadius = 8;
  return style;
}

// The profile document of uid in the users collection; the read and the save both go to this one
// document.
platform::DocumentReference profileDocument(const QString& uid) {
  return services().database->collection(collections::kUsers).doc(uid);
}

}  // namespace

SettingsPage::SettingsPage(QString uid, QWidget* parent) : QWidget(parent), _uid(std::move(uid)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* panel = new ui::GlassPanel(panelDecoration(), this);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(panel);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // buildForm creates the field pointers, the button and the message label, so it must run before
  // the read or any save can touch them.
  scroll->setWidget(buildForm());
  // The panel's translucent fill shows through (setWidget turns the fill on).
  scroll->viewport()->setAutoFillBackground(false);
  scroll->widget()->setAutoFillBackground(false);
  panelLayout->addWidget(scroll);
  layout->addWidget(panel);

  // Not waited for: the fields fill in when the read completes.
  (void)_loadSyndicSettings();
}

QWidget* SettingsPage::buildForm() {
  auto* body = new QWidget();
  auto* form = new QVBoxLayout(body);
  form->setContentsMargins(32, 32, 32, 32);
  form->setSpacing(24);
  auto* title = new QLabel(QStringLiteral("Paramètres du Syndic"), body);
  ui::TextStyle{Qt::white, 20, QFont::Bold}.applyTo(title);
  form->addWidget(title);
  // Each field's maximum length comes from FieldLimits, and the returned pointer is kept for the
  // later read and save.
  _syndicNameController = addField(form, QStringLiteral("Nom du Syndic"),
                                   ui::MaterialIcons::business, FieldLimits::kName);
  _syndicAddressController = addField(form, QStringLiteral("Adresse du Syndic"),
                                      ui::MaterialIcons::locationOn, FieldLimits::kLine);
  _syndicCityController =
      addField(form, QStringLiteral("Ville"), ui::MaterialIcons::locationCity, FieldLimits::kName);

  _saveButton = new ui::Button(QStringLiteral("Sauvegarder les Paramètres"), saveStyle(), body);
  _saveButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The save task is not awaited; its own _isSaving check ignores clicks while one is running.
  connect(_saveButton, &ui::Button::clicked, this, [this] { (void)_saveSyndicSettings(); });
  form->addWidget(_saveButton);

  _message = new QLabel(body);
  _message->setWordWrap(true);
  // Marked as an alert so that a result announced later is reported; hidden until a save finishes.
  ui::Announcement::markAsAlert(_message);
  _message->hide();
  form->addWidget(_message);
  form->addStretch(1);
  return body;
}

ui::TextField* SettingsPage::addField(QVBoxLayout* form, const QString& label, const QString& icon,
                                      int maxLength) {
  // Parented to the form's widget so that it is deleted with the form.
  auto* field = new ui::TextField(fieldDecoration(label, icon), form->parentWidget());
  field->setMaxLength(maxLength);
  form->addWidget(field);
  return field;
}

QCoro::Task<> SettingsPage::_loadSyndicSettings() {
  // Created before the suspension so that after resuming it tells whether this page still exists.
  const ui::StillShown shown(this);
  try {
    const platform::DocumentSnapshot stored = co_await profileDocument(_uid).get();
    // Stops when the page is gone, the document is absent or it holds no fields, leaving the
    // fields empty as built.
    if (!shown || !stored.exists || stored.data.isEmpty()) co_return;
    // A missing or null key shows as an empty field, never as the receipts' defaults.
    _syndicNameController->setText(platform::textForm(stored.data.value(kSyndicName)));
    _syndicAddressController->setText(platform::textForm(stored.data.value(kSyndicAddress)));
    _syndicCityController->setText(platform::textForm(stored.data.value(kSyndicCity)));
  } catch (const std::exception&) {
    // A failed read leaves the fields as they are; the user can still type and save.
  }
}

QCoro::Task<> SettingsPage::_saveSyndicSettings() {
  // Ignores the click while an earlier save is still awaiting the database.
  if (_isSaving) co_return;
  showSaving(true);
  // Texts are read and trimmed before the suspension, so edits made while saving are not part of
  // this save.
  const QVariantMap details{{kSyndicName, _syndicNameController->text().trimmed()},
                            {kSyndicAddress, _syndicAddressController->text().trimmed()},
                            {kSyndicCity, _syndicCityController->text().trimmed()}};
  const ui::StillShown shown(this);
  QString message;
  bool succeeded = false;
  try {
    // Merge writes only these three keys and leaves the profile's other fields as they are.
    co_await profileDocument(_uid).set(details, platform::SetMode::Merge);
    message = QStringLiteral("Paramètres du syndic sauvegardés avec succès!");
    succeeded = true;
  } catch (const std::exception& error) {
    message = QStringLiteral("Erreur lors de la sauvegarde: ") + errorText(error);
  }
  // Once the page is destroyed nothing more is touched, _isSaving included, since it belongs to
  // that page.
  if (!shown) co_return;
  showResult(message, succeeded);
  // The busy state is cleared only after the result is shown.
  showSaving(false);
}

void SettingsPage::showSaving(bool saving) {
  _isSaving = saving;
  _saveButton->setBusy(saving);
  // An earlier result is hidden while saving so that it cannot be taken for this save's outcome.
  if (saving) _message->hide();
}

void SettingsPage::showResult(const QString& message, bool succeeded) {
  _message->setText(message);
  // Cyan for a success and the red accent for a failure, at size 16.
  ui::TextStyle{succeeded ? AppPalette::cyanAccent() : StatusColors::redAccent(), 16}.applyTo(
      _message);
  _message->show();
  // Called after the text is set and shown, so what is announced is this result.
  ui::Announcement::announce(_message);
}

}  // namespace corvane::app
