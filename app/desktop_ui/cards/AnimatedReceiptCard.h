#pragma once
// One row of the receipts list: the receipt icon, the number, amount and method, period,
// apartment line and creation date, and an action area with "Générer PDF" and "Supprimer".
// The area opens (0 to 90 wide, fading in, over 200 ms) while the card is hovered or the
// keyboard focus is on the card or on one of its buttons, and holds nothing otherwise, so its
// buttons are reached by pointer, Tab and screen readers alike once the card is reached.
// Pressing the card changes its look only. GUI thread only.

#include <QVariantAnimation>
#include <QVariantMap>
#include <functional>

#include "ui/AnimatedCard.h"

class QGraphicsOpacityEffect;
class QLabel;

namespace corvane::ui {
class GlassPanel;
class IconButton;
class IconLabel;
}  // namespace corvane::ui

namespace corvane::app {

struct ReceiptCardContent {
  // Already worked out by the screen.
  QString apartmentInfo;
  QString dateText;
  std::function<void()> onGeneratePdf;
  std::function<void()> onDelete;
};

class AnimatedReceiptCard : public ui::AnimatedCard {
  Q_OBJECT

 public:
  static constexpr int kHeight = 132;
  static constexpr int kActionAreaWidth = 90;

  AnimatedReceiptCard(QVariantMap receipt, ReceiptCardContent content, QWidget* parent = nullptr);

  const QVariantMap& receipt() const { return _receipt; }
  // The action area's width and opacity now (0 when closed, 90 and 1 when open).
  int actionAreaWidth() const;
  qreal actionAreaOpacity() const;
  ui::IconButton* pdfButton() const { return _pdfButton; }
  ui::IconButton* deleteButton() const { return _deleteButton; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildContent();
  QWidget* buildActionArea();
  ui::IconButton* addAction(QWidget* area, const QString& glyph, const QString& name,
                            const QColor& icon, const QColor& fill, const QColor& border);
  void followLook();
  void followActionArea();
  void fadeActionArea();
  bool buttonHasFocus() const;

  QVariantMap _receipt;
  ReceiptCardContent _content;
  ui::GlassPanel* _iconBox = nullptr;
  ui::IconLabel* _icon = nullptr;
  QLabel* _amountLine = nullptr;
  QWidget* _actionArea = nullptr;
  QGraphicsOpacityEffect* _actionOpacity = nullptr;  // only while the area fades
  qreal _actionOpen = 0;                             // 0 closed, 1 open
  ui::IconButton* _pdfButton = nullptr;
  ui::IconButton* _deleteButton = nullptr;
  QVariantAnimation _actionReveal;
  bool _actionsWanted = false;
};

}  // namespace corvane::app
