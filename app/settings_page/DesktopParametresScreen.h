#pragma once
// The settings section: works out the user id (the signed-in user's, else `uid` of the profile
// map) and shows the section header over SettingsPage, or an error view when there is no id.
// GUI thread only.

#include <QVariantMap>
#include <QWidget>

namespace corvane::app {

class DesktopParametresScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DesktopParametresScreen(QVariantMap userData, QWidget* parent = nullptr);

  // The id whose profile document the section edits; empty when it shows the error view.
  QString userId() const { return _userId; }

 private:
  QString resolveUserId() const;
  void buildErrorView();
  void buildSection();
  QWidget* buildHeader();

  QVariantMap userData;
  QString _userId;
};

}  // namespace corvane::app
