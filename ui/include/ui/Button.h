#pragma once
// A push button drawn from a ButtonStyle: filled, outlined or text, with an optional icon
// before the label. While busy it is disabled and shows a small progress circle in place of
// its label (the accessible name stays the label). GUI thread only.

#include <QAbstractButton>
#include <QPointer>

#include "ui/ButtonStyle.h"

namespace corvane::ui {

class ProgressCircle;

class Button : public QAbstractButton {
  Q_OBJECT

 public:
  explicit Button(const QString& text, const ButtonStyle& style = ButtonStyle::filled(),
                  QWidget* parent = nullptr);
  ~Button() override;

  const ButtonStyle& style() const { return _style; }
  void setStyle(const ButtonStyle& style);
  // Glyph drawn before the label (MaterialIcons or a ligature name); empty: none.
  void setIconGlyph(const QString& glyph);
  QString iconGlyph() const { return _iconGlyph; }

  // Busy disables the button and shows the progress circle; not busy enables it again.
  void setBusy(bool busy);
  bool isBusy() const { return _busy; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QFont labelFont() const;
  QColor currentBackground() const;
  QColor currentForeground() const;
  void updateShadow();
  void placeBusyIndicator();

  ButtonStyle _style;
  QString _iconGlyph;
  bool _busy = false;
  bool _hovered = false;
  ProgressCircle* _busyIndicator = nullptr;
  QPointer<QWidget> _shadow;  // the ShadowCaster; a sibling the parent may delete first
};

}  // namespace corvane::ui
