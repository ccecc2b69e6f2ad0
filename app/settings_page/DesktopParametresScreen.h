#pragma once
// The settings section: works out the user id and shows the header over SettingsPage.

#include <QVariantMap>
#include <QWidget>

namespace corvane::app {

class DesktopParametresScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DesktopParametresScreen(QVariantMap userData, QWidget* parent = nullptr);

 private:
  QVariantMap userData;
};

}  // namespace corvane::app
