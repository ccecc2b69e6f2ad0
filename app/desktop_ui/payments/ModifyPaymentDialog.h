#pragma once
// The dialog "Modifier le paiement": five free-text fields pre-filled with the payment's values
// by their text form, "Annuler" and "Sauvegarder". The fields take any text; what is written
// is worked out from them by the stored form of a modification. GUI thread only.

#include <qcoro/qcorotask.h>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

#include "records/PaymentRecord.h"

namespace corvane::ui {
class TextField;
}

namespace corvane::app {

class ModifyPaymentDialog : public QWidget {
  Q_OBJECT

 public:
  // Opens the dialog over `context`; answers the five texts on "Sauvegarder", nothing when it
  // was cancelled or dismissed.
  static QCoro::Task<std::optional<PaymentEdit>> ask(QWidget* context, const QVariantMap& payment);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ModifyPaymentDialog(const QVariantMap& payment,
                      std::shared_ptr<std::optional<PaymentEdit>> saved);
  ui::TextField* addField(const QString& label, const QString& value, int maxLength, bool numeric);
  PaymentEdit typed() const;

  std::shared_ptr<std::optional<PaymentEdit>> _saved;
  ui::TextField* _montant = nullptr;
  ui::TextField* _mois = nullptr;
  ui::TextField* _annee = nullptr;
  ui::TextField* _methode = nullptr;
  ui::TextField* _type = nullptr;
};

}  // namespace corvane::app
