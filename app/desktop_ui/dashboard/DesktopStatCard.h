#pragma once
// One statistic of the dashboard: a translucent card with the icon in a glowing badge, a
// decorative three-dot icon, then the value, the title and the subtitle. It is always 1.5 times
// as wide as high; where that leaves less room than its content needs at its own sizes, the
// content shrinks as a whole, so that every part stays whole and in proportion. GUI thread only.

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
  // How far the content is shrunk to fit: 1 in a card big enough for it.
  qreal contentScale() const { return _scale; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildContent(qreal scale);
  bool contentFits() const;
  void fitContent();

  QString _titleText;
  QString _valueText;
  QString _icon;
  QColor _color;
  QString _subtitle;
  qreal _scale = 1;
  QWidget* _content = nullptr;
  QLabel* _value = nullptr;
};

}  // namespace corvane::app
