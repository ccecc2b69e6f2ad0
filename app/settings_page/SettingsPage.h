#pragma once
// The form of the managing agent's details (`syndicName`, `syndicAddress`, `syndicCity` of the
// profile document of `uid`). It loads them once when made (a failed load changes nothing) and
// saves them, trimmed, by a merge into the document, reporting the result on a line under the
// button. Results are applied only while the page exists. GUI thread only.

#include <qcoro/qcorotask.h>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace corvane::ui {
class Button;
class TextField;
}  // namespace corvane::ui

namespace corvane::app {

class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsPage(QString uid, QWidget* parent = nullptr);

  const QString& uid() const { return _uid; }

 private:
  QWidget* buildForm();
  ui::TextField* addField(QVBoxLayout* form, const QString& label, const QString& icon,
                          int maxLength);
  QCoro::Task<> _loadSyndicSettings();
  QCoro::Task<> _saveSyndicSettings();
  void showSaving(bool saving);
  void showResult(const QString& message, bool succeeded);

  QString _uid;
  ui::TextField* _syndicNameController = nullptr;
  ui::TextField* _syndicAddressController = nullptr;
  ui::TextField* _syndicCityController = nullptr;
  ui::Button* _saveButton = nullptr;
  QLabel* _message = nullptr;  // hidden while there is no result to show
  bool _isSaving = false;
};

}  // namespace corvane::app
