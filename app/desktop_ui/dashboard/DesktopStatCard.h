#pragma once
// One statistic of the dashboard: a translucent card with the icon in a glowing badge, a
// decorative three-dot icon, then the value, the title and the subtitle. Its height follows its
// width (1.5 times as wide as high) but never cuts its content. GUI thread only.

#include <QColor>
#include <QString>

#include "ui/GlassPanel.h"

class QLabel;

namespace corvane::app {

class DesktopStatCard : public ui::GlassPanel {
  Q_OBJECT

 public:
  DesktopStatCard(const QString& title, const QString& value, const QString& icon,
                  const QColor& color, const QString& subtitle, QWidget* parent = nullptr);

  void setValue(const QString& value);
  QString value() const;
  QString title() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 private:
  QLabel* _value = nullptr;
  QLabel* _title = nullptr;
};

}  // namespace corvane::app
