#pragma once
// The card of one apartment in the apartments grid: its number, floor, the "Actif" badge, the
// status of its latest payment and its owner. It grows under the pointer and while pressed, and
// a completed tap runs `onTap`. When it is made it looks up the apartment's latest payment once
// (applied only while the card is still shown), unless `known` already holds it from an earlier
// card of the same apartment; what the lookup learns goes into `known`. Until the status is
// known, and when there is none or the lookup fails, it shows "Aucun paiement". GUI thread only.

#include <qcoro/qcorotask.h>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

#include "desktop_ui/cards/LastPaymentLabels.h"
#include "ui/AnimatedCard.h"
#include "ui/TextGlow.h"

class QLabel;

namespace corvane::ui {
class GlassPanel;
class IconLabel;
}  // namespace corvane::ui

namespace corvane::app {

class AnimatedApartmentCard : public ui::AnimatedCard {
  Q_OBJECT

 public:
  AnimatedApartmentCard(QVariantMap apartment, QString currentUserId, std::function<void()> onTap,
                        QWidget* parent = nullptr,
                        std::shared_ptr<LastPaymentLabels> known = nullptr);

  const QVariantMap& apartment() const { return _apartment; }
  // "mois annee" of the latest payment once known; nothing before, or when there is none.
  const std::optional<QString>& lastPaymentLabel() const { return _lastPaymentLabel; }
  // The status line as shown.
  QString statusText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* _buildTopRow();
  QWidget* _buildStatusChip();
  QWidget* _buildOwnerRow();
  QCoro::Task<> _loadLastPayment();
  void _showStatus();
  void _followLook();

  QVariantMap _apartment;
  QString _currentUserId;
  std::shared_ptr<LastPaymentLabels> _known;
  std::optional<QString> _lastPaymentLabel;
  // The title's glow, painted under the title by the card.
  std::optional<ui::TextGlow> _titleGlow;
  ui::GlassPanel* _iconBox = nullptr;
  ui::IconLabel* _icon = nullptr;
  ui::GlassPanel* _badge = nullptr;
  ui::GlassPanel* _statusChip = nullptr;
  ui::IconLabel* _statusIcon = nullptr;
  QLabel* _statusLabel = nullptr;
  ui::IconLabel* _ownerIcon = nullptr;
  QLabel* _owner = nullptr;
};

}  // namespace corvane::app
