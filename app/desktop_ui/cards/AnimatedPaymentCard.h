#pragma once
// One row of the payments list: the type circle, the amount, the apartment line, the period and
// method, and the type chip. The card only shows its payment; what its type looks like and which
// apartment it belongs to come from the screen, and a completed tap runs the screen's action.
// GUI thread only.

#include <QColor>
#include <QVariantMap>
#include <functional>

#include "ui/AnimatedCard.h"

class QHBoxLayout;
class QLabel;

namespace corvane::ui {
class GlassPanel;
class IconLabel;
}  // namespace corvane::ui

namespace corvane::app {

struct PaymentCardActions {
  // Called with the payment's `type` (an invalid QVariant when it has none).
  std::function<QColor(const QVariant& type)> colorForType;
  std::function<QString(const QVariant& type)> iconForType;
  // Called with the payment's `appartementId` (an invalid QVariant when it has none).
  std::function<QString(const QVariant& apartmentId)> apartmentInfoFor;
  std::function<void()> onTap;
};

class AnimatedPaymentCard : public ui::AnimatedCard {
  Q_OBJECT

 public:
  // The height the list gives each row.
  static constexpr int kHeight = 104;

  AnimatedPaymentCard(QVariantMap payment, PaymentCardActions actions, QWidget* parent = nullptr);

  const QVariantMap& payment() const { return _payment; }
  // Asks the screen again for the apartment line (the apartments arrived).
  void refreshApartmentInfo();

 private:
  void buildContent();
  QHBoxLayout* buildDetails();
  void followLook();

  QVariantMap _payment;
  PaymentCardActions _actions;
  QColor _typeColour;
  ui::GlassPanel* _typeCircle = nullptr;
  QLabel* _apartmentInfo = nullptr;
  ui::GlassPanel* _typeChip = nullptr;
  QLabel* _typeText = nullptr;
};

}  // namespace corvane::app
